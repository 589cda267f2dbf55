/*
 * Tests loading spec master files from a fixture folder. It covers which catalog parts each family
 * recognises, how records, captions and properties are bound, and which load errors are reported.
 * It also covers the registry of known families with their property counts, and pruning a family's
 * chosen fields to the properties it has.
 */
#include "catalog/spec_masters.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

// The trailing slash lets file names be appended directly, as the expected error texts do.
const std::string kSpecs = std::string(ZOR_FIXTURES_DIR) + "/catalog/specmasters/";

/// The spec masters of the fixture folder: MWAnts and FlexEW good, QZP without records,
/// CoaxConn with a rejected value on line 3, FlexCoax of two lines.
class SpecMasters : public testing::Test {
protected:
  // Folder and OnLoadError are set before Loaded reads the folder, so every load error lands in
  // errors_.
  void SetUp() override {
    specs_.Folder = kSpecs;
    specs_.OnLoadError = [this](TObject*, const std::string& m) { errors_.push_back(m); };
    specs_.Loaded();
  }
  // Dereferences the family found by name without a check, so only families the fixture folder
  // holds may be named.
  const TBaseSpecMasterList& family(const char* name) const {
    return *specs_.Lists().Family(specs_.Lists().FamilyIndex(name));
  }
  TSpecMasters specs_;
  std::vector<std::string> errors_;
};

TEST_F(SpecMasters, RecognisesCatalogPartsPerFamily) {
  const struct {
    const char* partNo;
    const char* specmaster;
    bool has;
  } cases[] = {
      {"ZA12-KU", "MWAnts", true},
      {"za12-ka", "mwants", true},
      {"ZEW-52", "flexew", true},      // family names in any case
      {"ZEW-50", "FlexEW", true},      // the part a record replaced
      {"ZEW-77", "FlexEW", true},      // after a comment line
      {"ZEW-90", "FlexEW", false},     // no record
      {"ZA12-KU", "FlexEW", false},    // a record of another family
      {"ZCN-N400", "CoaxConn", true},  // read before the family's bad line
      {"ZAA-N", "CoaxConn", false},    // after it
      {"ZEW-52", "Waveguides", false}, // no such family
      {"ZEW-52", "", false},
  };
  // A fresh entry per case holds only the part number and family name that HasSpec matches on.
  for (const auto& c : cases) {
    TLOMEntry e;
    e.SetPartNo(c.partNo);
    e.SetSpecmaster(c.specmaster);
    EXPECT_EQ(specs_.HasSpec(e), c.has) << c.partNo << " " << c.specmaster;
  }
}

TEST_F(SpecMasters, TablesCaptionsAndErrors) {
  const TBaseSpecMasterList& ants = family("MWAnts");
  ASSERT_EQ(ants.Count(), 2);
  // Binding stops at "Colour"; a short caption line gives the property names.
  EXPECT_EQ(ants.DisplayNames.Lines(),
            (std::vector<std::string>{"OldPartNum=Old Part Number", "PartNum=Part Number", "Freq=Frequency",
                                      "Size_FT=Size (ft)", "Gain_Med=Gain_Med", "Colour=Colour", "Flange=Flange"}));
  // Properties are looked up by name on the family's record class and read from a given record as
  // text or as a number.
  const PropInfo* gain = ants.RecordClass->findProp("Gain_Med");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->getStr(*ants.Record(1)), "49.0");
  // Flange lies past the point where binding stopped, so record 1 has no text for it.
  EXPECT_EQ(ants.RecordClass->findProp("Flange")->getStr(*ants.Record(1)), "");
  // Scratch gives an object of the family's own record type.
  ASSERT_NE(ants.Scratch(), nullptr);
  EXPECT_TRUE(ants.Scratch()->Is<TMWAnts>());

  const TBaseSpecMasterList& coax = family("CoaxConn");
  ASSERT_EQ(coax.Count(), 1);
  EXPECT_DOUBLE_EQ(coax.RecordClass->findProp("Diameterinches")->getFloat(*coax.Record(0)), 0.81);

  // QZP has no records and FlexCoax's two lines yield none, which raises the second error.
  EXPECT_EQ(family("QZP").Count(), 0);
  EXPECT_EQ(family("FlexCoax").Count(), 0);
  // Errors keep load order. The rejected value names field, value, file and line, and a family
  // without parts is reported by file alone.
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_EQ(errors_[0], "Invalid Field Value \"Diameterinches\" = \"wide\" in " + kSpecs +
                            "CoaxConn.dat at line 3");
  EXPECT_EQ(errors_[1], kSpecs + "FlexCoax.dat contains no Spec Parts");
}

TEST(SpecMasterRegistry, FamiliesAndUnknownFamily) {
  std::vector<std::string> names;
  // Families are registered in this fixed order, which the expected list pins down.
  for (const TSpecmasterType& t : SpecmasterTypes()) names.push_back(t.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"MWAnts", "CoaxConn", "FlexCoax", "FlexEW", "QZP"}));
  // Looking a class up by family name ignores case.
  EXPECT_EQ(SpecmasterClass("qzp"), &TQZPSpec::staticClassInfo());
  const auto& props = TMWAnts::staticClassInfo().props();
  EXPECT_EQ(props.size(), 25u);
  EXPECT_EQ(props.front()->name, "OldPartNum");
  EXPECT_EQ(TFlexCoaxData::staticClassInfo().props().size(), 52u);
  EXPECT_EQ(TCoaxConnData::staticClassInfo().findProp("Weightkg")->kind(), TypeKind::Float);

  TBaseSpecMasterList list;
  list.FamilyName = "Horns";
  // A family name with no registered type makes LoadFamily throw, even for an existing file.
  EXPECT_THROW(list.LoadFamily(kSpecs + "MWAnts.dat"), ENoSpecType);
}

TEST(SpecFieldsTest, PruneKeepsOnlyTheFamilysProperties) {
  TSpecFieldsList fields;
  TSpecFields& ew = fields.AddFamily("FlexEW");
  // A new family offers every property of its record type as an available field.
  EXPECT_EQ(ew.AvailableFields.Count(), 27);
  ew.Fields()->Add("Weight");
  ew.Fields()->Add("Colour");
  ew.Fields()->Add("partnum");
  // Prune drops Colour, which FlexEW lacks, and keeps Weight and partnum as written. It also takes
  // those two kept names out of the available fields, 27 down to 25.
  ew.Prune();
  EXPECT_EQ(ew.Fields()->Lines(), (std::vector<std::string>{"Weight", "partnum"}));
  EXPECT_EQ(ew.AvailableFields.Count(), 25);
  // Lookups by family name ignore case, and a family never added gives -1.
  EXPECT_EQ(fields.FindByName("flexew"), &ew);
  EXPECT_EQ(fields.IndexOfName("QZP"), -1);
  // An entry whose name matches no family type has no available fields.
  TSpecFields unknown;
  unknown.SetName("Horns");
  EXPECT_EQ(unknown.AvailableFields.Count(), 0);
}

}  // namespace
}  // namespace zor
