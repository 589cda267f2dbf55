/*
 * Stores TMoxPersistent objects, their lists and TMOXPersistComponent components as filer records,
 * in memory streams, enciphered streams and files. Saving builds the signature and the record in a
 * memory stream and hands it to the target stream or file in one write; loading checks the
 * signature, then reads the record through a TMoxReader whose OnError calls the object's
 * ReaderError. TMoxPersistList tracks owned, adopted and borrowed items: FItems holds every entry,
 * FAdopted keeps items handed over while the list does not own objects, and FMayRepeat marks that
 * a raw pointer may be listed twice. List items travel as the "PL" binary property, which
 * re-enters the reader and writer.
 */
#include "persist/persistent.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>

#include "persist/atomic_file.h"
#include "persist/blowfish_stream.h"
#include "persist/object_stream.h"
#include "persist/string_list.h"

namespace zor {

// The 8 bytes are the three letters, 'U', a fixed 0xAA byte, then the letters reversed; "ABC"
// gives A B C U 0xAA C B A. The fourth array element is the literal's terminator and is not used.
TSignature makeSignature(const char (&letters)[4]) {
  const auto b = [&](int i) { return static_cast<std::uint8_t>(letters[i]); };
  return {b(0), b(1), b(2), 'U', 0xAA, b(2), b(1), b(0)};
}

// ---- TMoxPersistent -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMoxPersistent, TPersistent) {}

void TMoxPersistent::Assign(const TPersistent&) {}

std::unique_ptr<TMoxPersistent> TMoxPersistent::CreateItem(const std::string&,
                                                           const ClassInfo& itemClass) {
  return createAs<TMoxPersistent>(itemClass);
}

void TMoxPersistent::ReaderError(const std::string&, bool& handled) { handled = true; }

TSignature TMoxPersistent::GetSignature() const { return {}; }
std::string TMoxPersistent::GetVersion() const { return {}; }
std::string TMoxPersistent::GetSectionTitle() const { return {}; }

// Drops one leading 'T' or 't' from the class name: "TQuote" gives "Quote", "Quote" stays "Quote".
std::string TMoxPersistent::GetDefaultSection() const {
  const std::string& name = ClassName();
  if (!name.empty() && (name[0] == 'T' || name[0] == 't')) return name.substr(1);
  return name;
}

void TMoxPersistent::Clear() {}
void TMoxPersistent::AfterLoad() {}

// ---- TMoxPersistList ------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMoxPersistList, TMoxPersistent) {}

TMoxPersistList::TMoxPersistList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}

// FItems is swapped out first, so the list is already empty while its items are freed.
TMoxPersistList::~TMoxPersistList() {
  // Items of a list are freed here without calling back into Notify: an override of the
  // hook belongs to a derived object that no longer exists.
  std::vector<TMoxPersistent*> items;
  items.swap(FItems);
  if (!FOwnsObjects) return;  // adopted items are freed with FAdopted; the rest are not ours
  // A pointer listed twice must be freed once; sorting and removing duplicates leaves each
  // distinct pointer a single time.
  if (FMayRepeat) distinct(items);
  for (TMoxPersistent* item : items) {
    auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                           [item](const auto& p) { return p.get() == item; });
    if (it != FAdopted.end()) continue;  // freed with FAdopted below
    if (FOwnsObjects) std::unique_ptr<TMoxPersistent> owned(item);
  }
}

void TMoxPersistList::Notify(TMoxPersistent*, TListNotification) {}

void TMoxPersistList::Changing(TMoxPersistent*, TListNotification) {}

void TMoxPersistList::checkItem(const TMoxPersistent* item) const {
  if (!item) throw EItemIsNil();
  if (item == this) throw ECantAddSelf();
}

// Reorders the pointers by address; callers use it only on a copy they are about to free.
void TMoxPersistList::distinct(std::vector<TMoxPersistent*>& items) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

// Raw pointers are not checked for duplicates, so FMayRepeat tells clearing and destruction to
// deduplicate before freeing.
void TMoxPersistList::insertItem(int index, TMoxPersistent* item) {
  Changing(item, TListNotification::lnAdded);
  FMayRepeat = true;
  FItems.insert(FItems.begin() + index, item);
  Notify(item, TListNotification::lnAdded);
}

int TMoxPersistList::Add(TMoxPersistent* item) {
  checkItem(item);
  insertItem(Count(), item);
  return Count() - 1;
}

// An owning list keeps the object in FItems and frees it itself; a non-owning list keeps it in
// FAdopted, so it is still freed with the list though borrowed items are not.
int TMoxPersistList::Add(std::unique_ptr<TMoxPersistent> item) {
  checkItem(item.get());
  TMoxPersistent* raw = item.get();
  Changing(raw, TListNotification::lnAdded);
  if (FOwnsObjects) {
    FItems.push_back(item.release());
  } else {
    FAdopted.push_back(std::move(item));
    FItems.push_back(raw);
  }
  Notify(raw, TListNotification::lnAdded);
  return Count() - 1;
}

void TMoxPersistList::Insert(int index, TMoxPersistent* item) {
  checkItem(item);
  if (index < 0 || index > Count()) throwListIndexError(index);
  insertItem(index, item);
}

int TMoxPersistList::IndexOf(const TMoxPersistent* item) const {
  const auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TMoxPersistList::IndexOfClassName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->ClassName() == name) return i;
  return -1;
}

int TMoxPersistList::IndexOfClass(const ClassInfo& ci) const {
  for (int i = 0; i < Count(); ++i)
    if (&FItems[static_cast<size_t>(i)]->classInfo() == &ci) return i;
  return -1;
}

TMoxPersistent* TMoxPersistList::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

// Runs after the item has left FItems; adopted items are freed by erasing their FAdopted entry,
// other items only when the list owns objects.
void TMoxPersistList::disposeItem(TMoxPersistent* item) {
  if (IndexOf(item) >= 0) return;  // listed again: it stays alive
  auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                         [item](const auto& p) { return p.get() == item; });
  if (it != FAdopted.end()) FAdopted.erase(it);
  else if (FOwnsObjects) std::unique_ptr<TMoxPersistent> owned(item);
}

void TMoxPersistList::Delete(int index) {
  TMoxPersistent* item = Items(index);
  Changing(item, TListNotification::lnDeleted);
  FItems.erase(FItems.begin() + index);
  // Observers hear of the item while it still exists; it is freed afterwards.
  Notify(item, TListNotification::lnDeleted);
  disposeItem(item);
}

// The caller takes the item: an adopted item's unique_ptr is released rather than destroyed,
// unless the same pointer is still listed at another index.
TMoxPersistent* TMoxPersistList::Extract(int index) {
  TMoxPersistent* item = Items(index);
  Changing(item, TListNotification::lnExtracted);
  FItems.erase(FItems.begin() + index);
  if (IndexOf(item) < 0) {
    auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                           [item](const auto& p) { return p.get() == item; });
    if (it != FAdopted.end()) {
      (void)it->release();
      FAdopted.erase(it);
    }
  }
  Notify(item, TListNotification::lnExtracted);
  return item;
}

// Both indices must lie within 0..Count()-1; the item is removed and reinserted, so Move(0, 2) on
// [a, b, c] gives [b, c, a].
void TMoxPersistList::Move(int from, int to) {
  TMoxPersistent* item = Items(from);
  if (to < 0 || to >= Count()) throwListIndexError(to);
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, item);
}

// compare returns negative, zero or positive; stable_sort keeps items that compare equal in their
// current order.
void TMoxPersistList::Sort(
    const std::function<int(const TMoxPersistent*, const TMoxPersistent*)>& compare) {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&](const TMoxPersistent* a, const TMoxPersistent* b) { return compare(a, b) < 0; });
}

// Changing and Notify receive nullptr to signal that the whole list changed. freeAll also frees
// borrowed items of a non-owning list; adopted items are always freed.
void TMoxPersistList::clearItems(bool freeAll) {
  Changing(nullptr, TListNotification::lnDeleted);
  std::vector<TMoxPersistent*> items;
  items.swap(FItems);
  if (FMayRepeat) distinct(items);
  FMayRepeat = false;
  for (TMoxPersistent* item : items) {
    auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                           [item](const auto& p) { return p.get() == item; });
    if (it != FAdopted.end()) FAdopted.erase(it);
    else if (freeAll || FOwnsObjects) std::unique_ptr<TMoxPersistent> owned(item);
  }
  Notify(nullptr, TListNotification::lnDeleted);
}

void TMoxPersistList::FreeAll() { clearItems(true); }

void TMoxPersistList::Clear() { clearItems(false); }

// ---- TMOXObjectList -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXObjectList, TMoxPersistList) {}

void TMOXObjectList::LoadFromDataFile(const std::string&) {}

// Returns nullptr when the list has no item class; otherwise the new item goes through Add, so a
// non-owning list adopts it.
TMoxPersistent* TMOXObjectList::AddNew() {
  const ClassInfo* ci = ItemClass();
  if (!ci) return nullptr;
  auto item = createAs<TMoxPersistent>(*ci);
  TMoxPersistent* raw = item.get();
  Add(std::move(item));
  return raw;
}

// ---- TMOXPersistComponent -------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXPersistComponent, TComponent) {}

// Unlike TMoxPersistent, an unhandled reader error aborts the component load instead of skipping
// the failing property entry.
void TMOXPersistComponent::ReaderError(const std::string&, bool& handled) { handled = false; }

TSignature TMOXPersistComponent::GetSignature() const { return {}; }

// ---- stream form ----------------------------------------------------------------------------

namespace {
// Longer keys are cut to 56 bytes, the largest key Blowfish takes.
constexpr std::size_t kMaxKeyLength = 56;

// An empty signature writes nothing and checkSignature then reads nothing, so such classes have no
// header before the record.
void writeSignature(const TSignature& sig, TStream& stream) {
  if (!isEmptySignature(sig)) stream.WriteBuffer(sig.data(), sig.size());
}

void checkSignature(const TSignature& sig, TStream& stream, const std::string& className) {
  if (isEmptySignature(sig)) return;
  TSignature got{};
  stream.ReadBuffer(got.data(), got.size());
  if (got != sig) throw EInvalidFileSignature(className);
}

constexpr std::uintmax_t kMaxStoredFileBytes = std::uintmax_t{64} << 20;  // 64 MiB

/// Names the file in errors about its content; the message types other Parts test stay as they are.
template <class F>
void loadFile(const std::string& fileName, F&& load) {
  std::error_code ec;
  // When the size cannot be read, the check below is skipped and the file is opened anyway.
  if (!std::filesystem::is_regular_file(fileName, ec)) throw EFileDoesNotExist(fileName);
  // The reader holds the whole file in memory; a stored object file is a few kilobytes, so
  // anything this large is not one and is refused before it is read.
  const std::uintmax_t size = std::filesystem::file_size(fileName, ec);
  if (!ec && size > kMaxStoredFileBytes)
    throw EReadError(fileName + ": file of " + std::to_string(size) + " bytes is larger than " +
                     std::to_string(kMaxStoredFileBytes) + " bytes");
  TFileStream file(fileName);
  try {
    load(file);
  } catch (const EInvalidFileSignature&) {
    throw;
  } catch (const EStreamError& e) {
    throw EReadError(fileName + ": " + e.what());
  } catch (const EReadError& e) {
    throw EReadError(fileName + ": " + e.what());
  }
}
}  // namespace

// Building the record in memory first means a failing WriteObject leaves stream untouched.
void TMoxPersistent::WriteToStream(TStream& stream) const {
  TMemoryStream record;
  TMoxWriter writer(record);
  writer.WriteObject(*this, "");
  stream.WriteBuffer(record.Memory(), record.Bytes().size());
}

void TMoxPersistent::ReadFromStream(TStream& stream) {
  TMoxReader reader(stream);
  // TMoxPersistent::ReaderError marks every error handled, so by default a failing property entry
  // is skipped and reading goes on.
  reader.OnError = [this](const std::string& message, bool& handled) {
    ReaderError(message, handled);
  };
  reader.ReadObject("", *this);
}

// The plain record is written and rewound so the cipher reads it from its first byte.
void TMoxPersistent::WriteEnciphered(TStream& stream, const std::string& key) const {
  TMemoryStream record;
  WriteToStream(record);
  record.SetPosition(0);
  TBlowfishSubStream cipher;
  cipher.SetKey(std::string_view(key).substr(0, kMaxKeyLength));
  cipher.EncipherFrom(record);
  stream.WriteBuffer(cipher.Memory(), cipher.Bytes().size());
}

void TMoxPersistent::ReadEnciphered(TStream& stream, const std::string& key) {
  TBlowfishSubStream plain;
  plain.SetKey(std::string_view(key).substr(0, kMaxKeyLength));
  plain.DecipherFrom(stream);
  plain.SetPosition(0);
  ReadFromStream(plain);
  // The plaintext is exactly one record; anything after it means the key was wrong.
  if (plain.Remaining() != 0) throw EReadError("Invalid property value");
}

std::unique_ptr<TMoxPersistent> TMoxPersistent::ReadNewObject(TStream& stream) {
  TMoxReader reader(stream);
  // Every property error is treated as handled; the object's class comes from the record.
  reader.OnError = [](const std::string&, bool& handled) { handled = true; };
  return reader.ReadObject("");
}

void TMoxPersistent::SaveToStream(TStream& stream, const std::string& key) const {
  const auto write = [&](TStream& out) {
    writeSignature(GetSignature(), out);
    if (key.empty()) WriteToStream(out);
    else WriteEnciphered(out, key);
  };
  // A save that fails writes nothing to stream. Appended to memory, it is written in place and
  // cut off again on failure (an undo image of a large quote is written at every edit);
  // anywhere else it is built whole in memory first.
  // Only a plain memory stream: a writer reads more from the streams derived from it.
  if (typeid(stream) == typeid(TMemoryStream) && stream.Position() == stream.Size()) {
    auto& memory = static_cast<TMemoryStream&>(stream);
    const std::int64_t end = memory.Size();
    try {
      write(memory);
    } catch (...) {
      memory.SetSize(end);
      throw;
    }
    return;
  }
  TMemoryStream out;
  write(out);
  stream.WriteBuffer(out.Memory(), out.Bytes().size());
}

// The signature is read and checked before the record, and a wrong one stops the load before any
// property is set.
void TMoxPersistent::LoadFromStream(TStream& stream, const std::string& key) {
  checkSignature(GetSignature(), stream, ClassName());
  if (key.empty()) ReadFromStream(stream);
  else ReadEnciphered(stream, key);
}

// The whole image, signature included, is produced before the file is touched, so a failing save
// does not start writing.
void TMoxPersistent::SaveToFile(const std::string& fileName, const std::string& key) const {
  TMemoryStream out;
  SaveToStream(out, key);
  atomicWriteFile(fileName, out.Bytes());
}

void TMoxPersistent::LoadFromFile(const std::string& fileName, const std::string& key) {
  loadFile(fileName, [&](TStream& s) { LoadFromStream(s, key); });
}

// hasData is always true, so the item list is written even when it is empty.
void TMoxPersistList::DefineProperties(TFiler& filer) {
  filer.DefineBinaryProperty(
      "PL", [this](TStream& s) { ReadItems(s); }, [this](TStream& s) { WriteItems(s); }, true);
}

// Copies through a stream round-trip: the source is written before Clear, so assigning a list to
// itself keeps its items, and the source's ownership flag is read back too.
void TMoxPersistList::Assign(const TPersistent& source) {
  if (!source.Is<TMoxPersistList>()) throw EMoxException("Invalid class typecast");
  TMemoryStream copy;
  static_cast<const TMoxPersistList&>(source).WriteToStream(copy);
  Clear();
  copy.SetPosition(0);
  ReadFromStream(copy);
}

// Clearing first makes a load replace the items instead of appending to them.
void TMoxPersistList::LoadFromStream(TStream& stream, const std::string& key) {
  Clear();
  TMoxPersistent::LoadFromStream(stream, key);
}

// Item data is a list: its begin tag, the ownership flag, one record per item, 0x00.
void TMoxPersistList::WriteItems(TStream& stream) const {
  TMoxWriter writer(stream);
  writer.WriteListBegin();
  writer.WriteBoolean(FOwnsObjects);
  for (int i = 0; i < Count(); ++i) {
    try {
      writer.WriteObject(*FItems[static_cast<size_t>(i)], "");
    } catch (const ENestingTooDeep&) {
      throw;
    } catch (const std::exception&) {
      // Any failure except excessive nesting becomes an error whose message is the item index; a
      // failure on the third item gives "2".
      throw EMoxException(std::to_string(i));
    }
  }
  writer.WriteListEnd();
}

void TMoxPersistList::ReadItems(TStream& stream) {
  Clear();
  TMoxReader reader(stream);
  reader.OwnerList = this;
  reader.OnError = OnReadError;
  reader.ReadListBegin();
  // The flag is set before any item is added, because Add picks FItems or FAdopted by
  // FOwnsObjects.
  FOwnsObjects = reader.ReadBoolean();
  while (!reader.EndOfList()) Add(reader.ReadObject(""));
  reader.ReadListEnd();
  if (OnItemsLoaded) OnItemsLoaded(*this);
}

// ---- component stream form ------------------------------------------------------------------

void TMOXPersistComponent::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  // Left and Top are written together when either is nonzero; Left 0, Top 5 writes both, and 0, 0
  // writes neither.
  const bool hasPosition = FDesignLeft != 0 || FDesignTop != 0;
  filer.DefineProperty(
      "Left", [this](TMoxReader& r) { FDesignLeft = static_cast<int>(r.ReadInteger()); },
      [this](TMoxWriter& w) { w.WriteInteger(FDesignLeft); }, hasPosition);
  filer.DefineProperty(
      "Top", [this](TMoxReader& r) { FDesignTop = static_cast<int>(r.ReadInteger()); },
      [this](TMoxWriter& w) { w.WriteInteger(FDesignTop); }, hasPosition);
}

void TMOXPersistComponent::SaveToStream(TStream& stream) const {
  TMemoryStream out;
  writeSignature(GetSignature(), out);
  TMoxWriter writer(out);
  // Component references in the record are written relative to the owner.
  writer.SetRoot(Owner());
  writer.WriteComponent(*this);
  stream.WriteBuffer(out.Memory(), out.Bytes().size());
}

// The inner block ends the reader and the loading state before Loaded runs, so Loaded sees
// Loading() false and the stream positioned after the record; Loaded is skipped when reading
// throws.
void TMOXPersistComponent::LoadFromStream(TStream& stream) {
  checkSignature(GetSignature(), stream, ClassName());
  // Setters may test Loading() to hold back change notifications; a failed load ends it too.
  struct LoadingState {
    TComponent& c;
    explicit LoadingState(TComponent& comp) : c(comp) { c.SetLoading(true); }
    ~LoadingState() { c.SetLoading(false); }
    LoadingState(const LoadingState&) = delete;
    LoadingState& operator=(const LoadingState&) = delete;
  };
  {
    LoadingState state(*this);
    TMoxReader reader(stream);  // leaves stream just after the record when it goes
    reader.SetRoot(Owner());
    reader.OnError = [this](const std::string& message, bool& handled) {
      ReaderError(message, handled);
    };
    reader.ReadComponent(*this);
  }
  Loaded();
}

void TMOXPersistComponent::SaveToFile(const std::string& fileName) const {
  TMemoryStream out;
  SaveToStream(out);
  atomicWriteFile(fileName, out.Bytes());
}

void TMOXPersistComponent::LoadFromFile(const std::string& fileName) {
  loadFile(fileName, [&](TStream& s) { LoadFromStream(s); });
}

}  // namespace zor
