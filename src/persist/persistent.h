// The persistent record, record list and self-saving component classes: the bases of every
// object the system keeps in memory and writes to disk in the object-record stream format.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/reflection.h"
#include "persist/stream.h"

namespace zor {

class TMoxReader;
class TMoxWriter;
class TMOXSectionINIFile;
class TMOXINIFile;
class TINISection;

/// The 8-byte class signature written in front of a saved object; first byte 0 means "none".
using TSignature = std::array<std::uint8_t, 8>;

/// Builds the signature pattern of the system's files: three letters, "U", 0xAA, letters reversed.
TSignature makeSignature(const char (&letters)[4]);
inline bool isEmptySignature(const TSignature& s) { return s[0] == 0; }

// ---- exceptions of the persistence library -----------------------------------------------------
class EItemIsNil : public EMoxException {
public:
  EItemIsNil() : EMoxException("Item is Nil") {}
};
class ECantAddSelf : public EMoxException {
public:
  ECantAddSelf() : EMoxException("Attempt to add instance of Self (TMoxPersistList) to List") {}
};
class EFileDoesNotExist : public EMoxException {
public:
  explicit EFileDoesNotExist(const std::string& fileName)
      : EMoxException(fileName + " : File Does Not Exist") {}
};
class EIDMismatch : public EMoxException {
public:
  EIDMismatch() : EMoxException("Invalid ID") {}
};
class EInvalidFileSignature : public EMoxException {
public:
  explicit EInvalidFileSignature(const std::string& className)
      : EMoxException("Invalid File Type in " + className) {}
};
class EItemCountMismatch : public EMoxException {
public:
  EItemCountMismatch() : EMoxException("Number of Items Does Not Match Those Recorded") {}
};
class EInvalidFieldName : public EMoxException {
public:
  using EMoxException::EMoxException;
};
class EInvalidFieldValue : public EMoxException {
public:
  using EMoxException::EMoxException;
};
/// A stream whose content is not a well-formed object record ("Invalid property value", ...).
class EReadError : public EMoxException {
public:
  using EMoxException::EMoxException;
};

/// Reader error hook: (message, handled flag); set handled to true to go on reading.
using TReaderErrorHandler = std::function<void(const std::string& message, bool& handled)>;

/// One persistent record: its state is its published properties.
class TMoxPersistent : public TPersistent {
  ZOR_CLASS(TMoxPersistent)
  TMoxPersistent() = default;

  /// Does nothing: each record class copies its own fields.
  void Assign(const TPersistent& source) override;

  // Stream form (without signature or key).
  virtual void WriteToStream(TStream& stream) const;
  virtual void ReadFromStream(TStream& stream);
  virtual void WriteEnciphered(TStream& stream, const std::string& key) const;
  virtual void ReadEnciphered(TStream& stream, const std::string& key);
  /// Chooses the object that receives an item read into this list (base: a new itemClass);
  /// nullptr lets the reader create an itemClass instance.
  virtual std::unique_ptr<TMoxPersistent> CreateItem(const std::string& id, const ClassInfo& itemClass);
  /// Reader error hook; the base marks every error handled so a record load goes on.
  virtual void ReaderError(const std::string& message, bool& handled);

  // INI form.
  virtual void WriteINISection(TMOXSectionINIFile& view, int& counter, TINISection* section);
  virtual void ReadINISection(TMOXSectionINIFile& view, int number);
  virtual void SetVersion(const std::string& version);

  virtual TSignature GetSignature() const;
  virtual std::string GetVersion() const;
  virtual std::string GetSectionTitle() const;
  virtual std::string GetDefaultSection() const;

  /// Reads one object record into a new instance of the recorded class.
  static std::unique_ptr<TMoxPersistent> ReadNewObject(TStream& stream);
  virtual void Clear();
  virtual void AfterLoad();

  /// Signature, then the record (enciphered when key is not empty; keys are cut to 56 bytes).
  /// Built whole in memory first, so a save that fails writes nothing to stream.
  virtual void SaveToStream(TStream& stream, const std::string& key = {}) const;
  /// Checks the signature (EInvalidFileSignature), then reads one record; with a key the
  /// enciphered stream must decipher to exactly one record, so a wrong key fails.
  virtual void LoadFromStream(TStream& stream, const std::string& key = {});
  /// Atomic: writes a temporary file in the same folder, then renames it over fileName.
  virtual void SaveToFile(const std::string& fileName, const std::string& key = {}) const;
  /// EFileDoesNotExist for a missing file; errors about damaged content name the file.
  virtual void LoadFromFile(const std::string& fileName, const std::string& key = {});
  virtual void SaveToINIFile(const std::string& fileName, const std::string& section = {});
  /// As SaveToINIFile, into an INI file in memory (saved by its UpdateFile), so that several
  /// objects can share one atomic save.
  void SaveToINI(TMOXINIFile& ini, const std::string& section = {});
  virtual void LoadFromINIFile(const std::string& fileName, const std::string& section = {});
  /// As LoadFromINIFile, from an INI file already in memory (errors name ini's file name).
  void LoadFromINI(TMOXINIFile& ini, const std::string& section = {});
  virtual void ReadINIValues(TMOXINIFile& ini, const std::string& section);

  void SaveToStreamEnciphered(TStream& stream, const std::string& key) const { SaveToStream(stream, key); }
  void LoadFromStreamEnciphered(TStream& stream, const std::string& key) { LoadFromStream(stream, key); }
};

/// How the item list of a TMoxPersistList changed (reported to Notify).
enum class TListNotification : std::uint8_t { lnAdded, lnExtracted, lnDeleted };

/// An ordered list of records that is itself a record; owns its items when OwnsObjects is set.
class TMoxPersistList : public TMoxPersistent {
  ZOR_CLASS(TMoxPersistList)
  explicit TMoxPersistList(bool ownsObjects = false);
  ~TMoxPersistList() override;
  TMoxPersistList(const TMoxPersistList&) = delete;
  TMoxPersistList& operator=(const TMoxPersistList&) = delete;

  void DefineProperties(TFiler& filer) override;
  void Assign(const TPersistent& source) override;
  void WriteINISection(TMOXSectionINIFile& view, int& counter, TINISection* section) override;
  void ReadINISection(TMOXSectionINIFile& view, int number) override;
  /// Empties the list, freeing the items it holds (all when it owns its objects).
  void Clear() override;
  /// Clears the list first, so a failed load leaves it empty or with the items read so far.
  void LoadFromStream(TStream& stream, const std::string& key = {}) override;

  /// Reader and writer of the "PL" item data.
  virtual void ReadItems(TStream& stream);
  virtual void WriteItems(TStream& stream) const;
  /// Hook called on every change of the item list (item is nullptr after a clear).
  virtual void Notify(TMoxPersistent* item, TListNotification action);
  /// Hook called just before each change that Notify reports afterwards, with the same item
  /// and action, so that observers can be told before the items move.
  virtual void Changing(TMoxPersistent* item, TListNotification action);
  /// Frees every distinct item, owned or not, then empties the list.
  void FreeAll();

  /// Appends item (an object may appear more than once) and returns its index; fails with
  /// EItemIsNil or ECantAddSelf. When the list owns its objects it takes ownership of item,
  /// otherwise the caller keeps it.
  int Add(TMoxPersistent* item);
  /// Appends an item the list takes in any case: a list that does not own its objects still
  /// frees the items it was handed this way (and the items it created while reading) when they
  /// leave it, so nothing is leaked.
  int Add(std::unique_ptr<TMoxPersistent> item);
  int IndexOf(const TMoxPersistent* item) const;
  /// First index whose item's class name equals name (case-sensitive), or -1.
  int IndexOfClassName(const std::string& name) const;
  /// First index whose item is exactly of class ci (not a descendant), or -1.
  int IndexOfClass(const ClassInfo& ci) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  /// Makes room for count items, so that a list filled with a known number of items is not
  /// copied as it grows.
  void Reserve(int count) {
    if (count > 0) FItems.reserve(static_cast<std::size_t>(count));
  }
  /// Fails with "List index out of bounds (%d)" outside 0..Count-1.
  TMoxPersistent* Items(int index) const;
  template <class T>
  T* ItemAs(int index) const { return static_cast<T*>(Items(index)); }
  /// Removes the item at index; frees it when the list holds it and it is not listed again.
  /// Notify sees the item before it is freed.
  void Delete(int index);
  /// Removes the item at index without freeing it; the caller becomes responsible for an item
  /// the list owned.
  TMoxPersistent* Extract(int index);
  /// Sorts with compare returning <0, 0, >0; equal items keep their order.
  void Sort(const std::function<int(const TMoxPersistent*, const TMoxPersistent*)>& compare);
  void Move(int from, int to);
  void Insert(int index, TMoxPersistent* item);

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool v) { FOwnsObjects = v; }
  /// Fired after the item data of a stream has been read whole.
  std::function<void(TMoxPersistList&)> OnItemsLoaded;
  /// Error handler of the reader of the item data; unset means every error stops the items.
  TReaderErrorHandler OnReadError;

private:
  void checkItem(const TMoxPersistent* item) const;
  void insertItem(int index, TMoxPersistent* item);
  /// Frees item when the list holds it (owned or adopted) and it is no longer listed.
  void disposeItem(TMoxPersistent* item);
  /// Empties the item list, reporting one Notify(nullptr, lnDeleted); freeAll frees every item.
  void clearItems(bool freeAll);
  /// Sorts items and drops repeats, so that each is freed once.
  static void distinct(std::vector<TMoxPersistent*>& items);

  std::vector<TMoxPersistent*> FItems;
  bool FOwnsObjects = false;
  /// Items the list holds although it does not own its objects (see Add(unique_ptr)).
  std::vector<std::unique_ptr<TMoxPersistent>> FAdopted;
  /// An item was given by pointer, so one may be listed twice. Items handed over with their
  /// ownership cannot be, and a list of only those (a large catalog's) is freed without sorting.
  bool FMayRepeat = false;
};

/// A record list with an item factory and load notifications: the base of every data list.
class TMOXObjectList : public TMoxPersistList {
  ZOR_CLASS(TMOXObjectList)
  explicit TMOXObjectList(bool ownsObjects = false) : TMoxPersistList(ownsObjects) {}

  std::function<void(int number, int count)> OnLoadProgress;
  std::function<void(const std::string& fileName)> OnLoadStart;
  void DoLoadProgress(int number, int count) { if (OnLoadProgress) OnLoadProgress(number, count); }
  void DoLoadStart(const std::string& fileName) { if (OnLoadStart) OnLoadStart(fileName); }

  /// The class of the list's items; nullptr in this class, each data list overrides it.
  virtual const ClassInfo* ItemClass() const { return nullptr; }
  /// The field-list file loader of data lists; nothing in this class.
  virtual void LoadFromDataFile(const std::string& fileName);
  /// A new ItemClass instance, added to the list (nullptr when there is no item class).
  virtual TMoxPersistent* AddNew();
};

/// Base of components that save themselves (the planner controller, notification components).
class TMOXPersistComponent : public TComponent {
  ZOR_CLASS(TMOXPersistComponent)
  explicit TMOXPersistComponent(TComponent* owner = nullptr) : TComponent(owner) {}

  /// Adds "Left" and "Top" (the design position) when the position is not zero.
  void DefineProperties(TFiler& filer) override;
  int DesignLeft() const { return FDesignLeft; }
  int DesignTop() const { return FDesignTop; }
  void SetDesignPosition(int left, int top) {
    FDesignLeft = left;
    FDesignTop = top;
  }

  /// Reader error hook; the base leaves errors unhandled so the first one aborts the load.
  virtual void ReaderError(const std::string& message, bool& handled);
  virtual TSignature GetSignature() const;
  virtual void LoadFromFile(const std::string& fileName);
  virtual void SaveToFile(const std::string& fileName) const;
  virtual void LoadFromStream(TStream& stream);
  virtual void SaveToStream(TStream& stream) const;
  virtual void LoadFromINIFile(const std::string& fileName, const std::string& section);
  virtual void SaveToINIFile(const std::string& fileName, const std::string& section);

private:
  int FDesignLeft = 0;
  int FDesignTop = 0;
};

}  // namespace zor
