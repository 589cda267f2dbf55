/*
 * Tests how a property is reached and watched through a dotted path such as
 * "SalesEntity.Address.ZipCode". TMOXPropertiesList lists the paths of a component,
 * FindPropertyInstance resolves a path to the object that holds it, and CreatePathEditor builds an
 * editor over that object. TMOXAttachComponent binds a listener to a component and a property, and
 * calls OnPropertyChange on each real change. It reports exceptions from that callback through
 * OnError, and drops the component when the component is freed. The test classes nest three levels
 * (TAttSales holds TAttContact, which holds TAttAddress). TAttSales also carries a component
 * reference, a null sub-object, a read-only property and, as the cases show, an event.
 */
#include "persist/attach_props.h"

#include <gtest/gtest.h>

#include "persist/property_editor.h"

namespace zor {
namespace {

// The innermost level, with one string and one int property.
class TAttAddress : public TPersistent {
  ZOR_CLASS(TAttAddress)
  std::string FZipCode;
  int FFloor = 0;
};
ZOR_DEFINE_CLASS(TAttAddress, TPersistent) {
  b.prop("ZipCode", &TAttAddress::FZipCode);
  b.prop("Floor", &TAttAddress::FFloor);
}

// The middle level, holding an address by value.
class TAttContact : public TPersistent {
  ZOR_CLASS(TAttContact)
  std::string FCompany;
  TAttAddress FAddress;
};
ZOR_DEFINE_CLASS(TAttContact, TPersistent) {
  b.prop("Company", &TAttContact::FCompany);
  b.prop("Address", &TAttContact::FAddress);
}

// A notifier with a nested object, a component reference, a read-only property and an event.
class TAttSales : public TMOXComponentPropertyNotification {
  ZOR_CLASS(TAttSales)
  TAttContact FSalesEntity;
  std::unique_ptr<TAttContact> FNoEntity;  // nil: not listed
  // A component reference: neither the path list nor path resolution goes through it.
  TComponent* FPartner = nullptr;
  int FCount = 0;
  int GetFixed() const { return 5; }
};
ZOR_DEFINE_CLASS(TAttSales, TMOXComponentPropertyNotification) {
  b.prop("SalesEntity", &TAttSales::FSalesEntity);
  b.prop("NoEntity", &TAttSales::FNoEntity);
  b.prop("Partner", &TAttSales::FPartner);
  b.prop("Count", &TAttSales::FCount);
  // A read-only property is neither listed nor resolvable.
  b.propReadOnly("Fixed", &TAttSales::GetFixed);
}

// Counts only CM_PROPERTYCHANGED messages and ignores any other message.
struct CountingListener : IPropertyListener {
  void Dispatch(TPropertyMessage& m) override {
    if (m.Msg == CM_PROPERTYCHANGED) ++changes;
  }
  int changes = 0;
};

TEST(AttachProps, PathListReachesNestedObjectsButNotComponents) {
  TAttSales sales;
  TAttSales partner;
  partner.SetName("Partner1");
  sales.FPartner = &partner;
  TMOXPropertiesList list(&sales);
  std::vector<std::string> paths;
  for (int i = 0; i < list.Count(); ++i) paths.push_back(list.Entry(i).Path);
  // Inherited Name and Tag come first, then the nested objects depth-first. Partner, NoEntity,
  // Fixed and the event are left out.
  EXPECT_EQ(paths, (std::vector<std::string>{"Name", "Tag", "SalesEntity", "SalesEntity.Company",
                                             "SalesEntity.Address", "SalesEntity.Address.ZipCode",
                                             "SalesEntity.Address.Floor", "Count"}));
  sales.SetName("Sales1");
  // With true, each path starts with the component's name. IndexOf matches without regard to case,
  // so the zip code sits at 5, as in the unnamed list.
  TMOXPropertiesList named(&sales, true);
  EXPECT_EQ(named.IndexOf("SALES1.salesentity.address.zipcode"), 5);
}

TEST(AttachProps, FindPropertyInstanceResolvesPaths) {
  TAttSales sales;
  struct Case {
    const char* path;
    bool found;
    TObject* instance;
  };
  const Case cases[] = {
      {"Count", true, &sales},
      {"salesentity.COMPANY", true, &sales.FSalesEntity},
      {"SalesEntity.Address.ZipCode", true, &sales.FSalesEntity.FAddress},
      {"SalesEntity.Address", true, &sales.FSalesEntity.FAddress},
      {"Partner.Count", false, nullptr},   // through a component
      {"Fixed", false, nullptr},           // read-only
      {"OnChange", false, nullptr},        // event
      {"SalesEntity.", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Reset before each case. On success it becomes the object holding the last segment, or the
    // sub-object itself when the path ends at one. On failure it becomes null.
    TObject* instance = &sales;
    EXPECT_EQ(FindPropertyInstance(&sales, c.path, instance), c.found);
    EXPECT_EQ(instance, c.instance);
  }
  TObject* none = &sales;
  // A null root fails and also clears the instance.
  EXPECT_FALSE(FindPropertyInstance(nullptr, "Count", none));
  EXPECT_EQ(none, nullptr);
}

TEST(AttachProps, PathEditorIsCreatedForTheSubObjectsProperty) {
  TAttSales sales;
  sales.FSalesEntity.FAddress.FZipCode = "80401";
  std::unique_ptr<TRTTIPropertyEditor> editor;
  ASSERT_TRUE(CreatePathEditor(&sales, "SalesEntity.Address.ZipCode", editor));
  ASSERT_NE(editor, nullptr);
  // The editor reads the value through the resolved sub-object, not through sales.
  EXPECT_EQ(editor->GetValue(), "80401");
  EXPECT_FALSE(CreatePathEditor(&sales, "SalesEntity.Nope", editor));
  // A failed creation leaves the editor null, not stale.
  EXPECT_EQ(editor, nullptr);
}

TEST(AttachProps, LoadNeedsComponentAndPath) {
  CountingListener control;
  TAttSales sales;
  TMOXAttachComponent att(&control);
  // Load needs both a property and a component. It fails for an unknown or empty property, and a
  // failed Load drops the editor.
  EXPECT_FALSE(att.Load());
  att.SetProperty("Count");
  EXPECT_FALSE(att.Load());  // no component
  att.SetComponent(&sales);
  EXPECT_TRUE(att.Load());
  EXPECT_NE(att.Editor(), nullptr);
  att.SetProperty("Missing");
  EXPECT_FALSE(att.Load());
  EXPECT_EQ(att.Editor(), nullptr);
  att.SetProperty("");
  EXPECT_FALSE(att.Load());
}

TEST(AttachProps, BindingRegistersTheOwnerAndRepointingMovesIt) {
  CountingListener control;
  TAttSales first, second;
  int callbacks = 0;
  {
    TMOXAttachComponent att(&control);
    // Counts only calls whose sender is this attachment.
    att.OnPropertyChange = [&](TBASEMOXAttachComponent* s) { callbacks += (s == &att); };
    att.SetComponent(&first);
    // Binding the same component again does not call the callback, so the count stays 1.
    att.SetComponent(&first);  // same: nothing
    EXPECT_EQ(callbacks, 1);
    // The change reaches control through the listener that binding registered on first.
    first.PropertyChanged(-1);
    EXPECT_EQ(control.changes, 1);
    // Repointing removes the listener from the old component and adds it to the new one.
    att.SetComponent(&second);
    EXPECT_EQ(first.ListenerCount(), 0);
    EXPECT_EQ(second.ListenerCount(), 1);
    att.SetProperty("Count");
    att.SetProperty("Count");
    // 3 is the first bind, the repoint and the first SetProperty; setting the same property again
    // does not call back.
    EXPECT_EQ(callbacks, 3);
  }
  // Destroying the attachment removes its listener.
  EXPECT_EQ(second.ListenerCount(), 0);  // destruction detaches

  TMOXAttachClassProp classProp(&control);
  classProp.SetComponent(&first);
  // The class-prop attachment registers no listener, yet it still exposes the component for path
  // resolution.
  EXPECT_EQ(first.ListenerCount(), 0);
  TObject* instance = nullptr;
  EXPECT_TRUE(FindPropertyInstance(classProp.Component(), "SalesEntity", instance));
}

TEST(AttachProps, FreeingTheBoundComponentUnbindsAndTellsTheOwner) {
  CountingListener control;
  TMOXAttachComponent att(&control);
  std::vector<TComponent*> seen;
  att.OnPropertyChange = [&](TBASEMOXAttachComponent* s) { seen.push_back(s->Component()); };
  auto sales = std::make_unique<TAttSales>();
  att.SetComponent(sales.get());
  att.SetProperty("Count");
  ASSERT_TRUE(att.Load());
  // Freeing the component clears it and the editor. The third callback is the unbind, seen with a
  // null component.
  sales.reset();
  EXPECT_EQ(att.Component(), nullptr);
  EXPECT_EQ(att.Editor(), nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), nullptr);
}

TEST(AttachProps, FailuresAreReportedAndStateKept) {
  CountingListener control;
  TAttSales sales;
  sales.SetName("Sales1");
  TMOXAttachComponent att(&control);
  std::vector<std::string> errors;
  att.OnError = [&](const std::string& where, const std::string& cause) {
    errors.push_back(where + "|" + cause);
  };
  // The callback throws on every change. Each exception goes to OnError, once for the bind and
  // once for the property, and the new state stays in place.
  att.OnPropertyChange = [](TBASEMOXAttachComponent*) { throw EMoxException("boom"); };
  att.SetComponent(&sales);
  att.SetProperty("Count");
  EXPECT_EQ(att.Component(), &sales);
  EXPECT_EQ(att.Prop(), "Count");
  EXPECT_EQ(errors, (std::vector<std::string>{"DoPropertyChange 1Sales1|boom",
                                              "DoPropertyChange 1Sales1|boom"}));

  TMOXAttachComponent copy(&control);
  // Assign copies the property but not the bound component.
  copy.Assign(att);
  EXPECT_EQ(copy.Prop(), "Count");
  EXPECT_EQ(copy.Component(), nullptr);
}

}  // namespace
}  // namespace zor
