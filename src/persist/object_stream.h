// Object-record streams: the tagged value encoding ("filer" encoding) of every stored object,
// the writer and reader of object records and their property entries, and the class alias table.
//
// An object record is: 0x01, 0x04 + 32-bit record length, the record identifier and the class
// identifier (identifier values), the property entries (path as a short string, then one value),
// 0x00. Nested object properties are written in place with dotted paths ("SalesEntity.Name");
// classes add their own data after the published properties through DefineProperties.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/persistent.h"
#include "persist/reflection.h"
#include "persist/stream.h"

namespace zor {

class TCollection;

/// Tag bytes of the filer value encoding.
enum class TValueType : std::uint8_t {
  vaNull = 0x00,  // end of list
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
  vaSingle = 0x0F,
  vaCurrency = 0x10,
  vaDate = 0x11,
  vaWString = 0x12,
  vaInt64 = 0x13,
};

/// Deepest nesting of objects, lists and collections that streams write or read; a deeper
/// (cyclic or hostile) structure fails with ENestingTooDeep instead of exhausting the stack.
inline constexpr int kMaxStreamDepth = 64;

/// A structure nested deeper than kMaxStreamDepth; never skipped by a reader error handler.
class ENestingTooDeep : public EReadError {
public:
  ENestingTooDeep()
      : EReadError("Objects nested too deeply (more than " + std::to_string(kMaxStreamDepth) +
                   " levels)") {}
};

/// The 10-byte x87 extended form of d (64-bit mantissa with explicit integer bit, then 15-bit
/// exponent and sign), little-endian. Exact for every double.
std::array<std::uint8_t, 10> doubleToExtended(double d);
/// The double nearest to a 10-byte x87 extended value (ties to even; overflow gives infinity).
double extendedToDouble(const std::uint8_t* bytes);

/// Common base of TMoxWriter and TMoxReader: the defined-property protocol and the root.
class TFiler {
public:
  using TReaderProc = std::function<void(TMoxReader&)>;
  using TWriterProc = std::function<void(TMoxWriter&)>;
  using TStreamProc = std::function<void(TStream&)>;

  virtual ~TFiler() = default;
  /// A property with data of its own, written as one value by writeData when hasData.
  virtual void DefineProperty(std::string_view name, const TReaderProc& readData,
                              const TWriterProc& writeData, bool hasData) = 0;
  /// A property whose data is a byte block (tag 0x0A, 32-bit count, bytes).
  virtual void DefineBinaryProperty(std::string_view name, const TStreamProc& readData,
                                    const TStreamProc& writeData, bool hasData) = 0;

  /// The component that component references are relative to (nullptr for records).
  TComponent* Root() const { return FRoot; }
  void SetRoot(TComponent* root) { FRoot = root; }

protected:
  TComponent* FRoot = nullptr;
  /// Current nesting of objects (carried into the data of binary properties).
  int FDepth = 0;
};

/// The memory stream that carries the data of a binary defined property (a list's items) and
/// how deeply it is nested, so nesting is limited across the readers and writers of lists.
class TFilerDataStream : public TMemoryStream {
public:
  int Depth = 0;
};

/// Writes values, property entries, object records and component records to a stream.
class TMoxWriter : public TFiler {
public:
  explicit TMoxWriter(TStream& stream);
  TMoxWriter(const TMoxWriter&) = delete;
  TMoxWriter& operator=(const TMoxWriter&) = delete;

  TStream& Stream() const { return FStream; }

  void WriteValue(TValueType value);
  /// The smallest of tags 0x02, 0x03, 0x04 that holds value (0x13 beyond 32 bits).
  void WriteInteger(std::int64_t value);
  void WriteBoolean(bool value);
  /// Tag 0x05 and the value as 80-bit extended.
  void WriteFloat(double value);
  /// UTF-8 text, stored in Windows-1252: tag 0x06 below 256 bytes, else 0x0C.
  void WriteString(std::string_view text);
  /// Identifier; "False", "True", "Null" and "nil" (any case) become the bare tags.
  void WriteIdent(std::string_view ident);
  /// A short string without tag (length byte, bytes); fails above 255 bytes.
  void WriteStr(std::string_view s);
  void WriteListBegin() { WriteValue(TValueType::vaList); }
  void WriteListEnd() { WriteValue(TValueType::vaNull); }

  /// The published properties of instance (stored, with getter and setter), then its defined ones.
  void WriteProperties(const TPersistent& instance);
  /// One object record (see the file comment).
  void WriteObject(const TMoxPersistent& instance, std::string_view id);
  /// A component record: class name, name, properties, 0x00, (no) children, 0x00.
  void WriteComponent(const TComponent& component);

  void DefineProperty(std::string_view name, const TReaderProc& readData,
                      const TWriterProc& writeData, bool hasData) override;
  void DefineBinaryProperty(std::string_view name, const TStreamProc& readData,
                            const TStreamProc& writeData, bool hasData) override;

private:
  void writeBytes(const void* data, std::size_t count) { FStream.WriteBuffer(data, count); }
  void writePropPath(std::string_view name);
  void writeProperty(const TPersistent& instance, const PropInfo& prop);
  void writeCollection(const TCollection& collection);
  std::string componentReference(const TComponent& component) const;

  TStream& FStream;
  std::string FPrefix;  // path of the enclosing object properties, with a trailing dot
};

/// Reads values, property entries, object records and component records from a stream.
/// The stream's bytes from its position are read in place (memory streams) or once into memory;
/// every length is checked against what is left, and when the reader is destroyed its stream is
/// positioned just after the last value consumed.
class TMoxReader : public TFiler {
public:
  explicit TMoxReader(TStream& stream);
  ~TMoxReader() override;
  TMoxReader(const TMoxReader&) = delete;
  TMoxReader& operator=(const TMoxReader&) = delete;

  /// The list that receives the objects read (asked for each item through CreateItem).
  TMoxPersistList* OwnerList = nullptr;
  /// Consulted with "Error reading ..." for a failing property entry; unhandled errors abort.
  TReaderErrorHandler OnError;

  /// The next tag, without consuming it.
  TValueType NextValue();
  TValueType ReadValue();
  /// True when the next tag is 0x00 (not consumed).
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  /// Tags 0x02-0x04, sign-extended.
  std::int64_t ReadInteger();
  /// Tags 0x02-0x04 and 0x13.
  std::int64_t ReadInt64();
  /// Tag 0x05 or an integer tag.
  double ReadFloat();
  /// Tag 0x06 or 0x0C; converted from Windows-1252 to UTF-8.
  std::string ReadString();
  /// As ReadString, without conversion.
  std::string ReadRawString();
  /// Tag 0x07, or 0x08/0x09/0x00/0x0D as "False"/"True"/"Null"/"nil".
  std::string ReadIdent();
  bool ReadBoolean();
  /// A short string without tag.
  std::string ReadStr();
  /// Skips one value of any tag.
  void SkipValue();
  /// Offset of the next byte from where the reader started.
  std::size_t Position() const { return FPos; }

  /// The object that receives a record read without a given instance.
  virtual std::unique_ptr<TMoxPersistent> CreateObject(const std::string& id, const ClassInfo& ci);
  /// True (and consumed) when the next value is the identifier id.
  virtual bool NextIdentIs(std::string_view id);
  /// Reads one object record into instance (the recorded class must be known).
  void ReadObject(std::string_view id, TMoxPersistent& instance);
  /// Reads one object record into a new object of the recorded class (or of OwnerList's choice).
  std::unique_ptr<TMoxPersistent> ReadObject(std::string_view id);
  /// Reads one property entry into instance; see OnError for failures.
  void ReadProperty(TPersistent& instance);
  /// Reads a component record into component (which takes the recorded name).
  void ReadComponent(TComponent& component);

  void DefineProperty(std::string_view name, const TReaderProc& readData,
                      const TWriterProc& writeData, bool hasData) override;
  void DefineBinaryProperty(std::string_view name, const TStreamProc& readData,
                            const TStreamProc& writeData, bool hasData) override;

private:
  const std::uint8_t* take(std::size_t count);
  std::size_t takeLength32();
  std::uint8_t peekByte();
  std::unique_ptr<TMoxPersistent> readRecord(std::string_view id, TMoxPersistent* instance);
  void readPropValue(TPersistent& instance, const PropInfo& prop);
  void readCollection(TCollection& collection);
  void skipValue(int depth);
  void skipComponent(int depth);
  void readComponentPrefix();

  TStream& FStream;
  std::int64_t FStart = 0;
  std::vector<std::uint8_t> FOwned;  // the bytes, when the stream is not a memory stream
  const std::uint8_t* FData = nullptr;
  std::size_t FSize = 0;
  std::size_t FPos = 0;
  std::string FPropName;  // the defined property being looked for
  bool FPropTaken = false;
};

/// Process-wide table of short stream names of classes ("TRP" for TMoxPersistent, ...), sorted
/// by alias; adding an alias that is present is an error.
class TClassAlias {
public:
  static TClassAlias& instance();
  void Add(std::string_view alias, const ClassInfo& ci);
  /// Removes alias; false when it was not there.
  bool Remove(std::string_view alias);
  /// The alias of exactly this class (first in alias order), or its class name.
  std::string AliasOf(const ClassInfo& ci) const;
  /// The class of an alias (case-insensitive), else of a registered class name; fails with
  /// "Class %s not found".
  const ClassInfo& ClassOf(std::string_view name) const;

private:
  struct Entry {
    std::string key;  // upper-case alias, the sort key
    std::string alias;
    const ClassInfo* ci;
  };
  std::vector<Entry>::const_iterator find(const std::string& key) const;
  std::vector<Entry> FEntries;
};

/// Adds alias for ci to the alias table and registers ci under its name and under alias.
void RegisterStreamAlias(const ClassInfo& ci, std::string_view alias);
/// Removes alias from the alias table and as a second class name from the class registry
/// (nothing when absent).
void UnregisterStreamAlias(std::string_view alias);

}  // namespace zor
