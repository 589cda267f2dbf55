// An ordered list of text lines, each with an optional associated object, and Name=Value access.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/reflection.h"

namespace zor {

/// A list of lines with an associated (non-owned) object per line, as used for captions,
/// error lists, INI sections and delimited columns. Name lookups are case-insensitive.
class TStringList : public TPersistent {
  ZOR_CLASS(TStringList)
  TStringList() = default;

  void Assign(const TPersistent& source) override;
  /// Adds "Strings" (0x01, one string per line, 0x00) when the list holds a line.
  void DefineProperties(TFiler& filer) override;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  /// Fails with "List index out of bounds (%d)" outside 0..Count-1.
  const std::string& Strings(int index) const;
  void SetString(int index, std::string value);
  TObject* Objects(int index) const;
  void SetObject(int index, TObject* obj);

  int Add(std::string s) { return AddObject(std::move(s), nullptr); }
  int AddObject(std::string s, TObject* obj);
  void Insert(int index, std::string s, TObject* obj = nullptr);
  void Delete(int index);
  void Clear() {
    FItems.clear();
    LinesChanged();
  }
  void Reserve(std::size_t n) { FItems.reserve(n); }

  /// First line equal to s (case-insensitive), or -1.
  int IndexOf(std::string_view s) const;
  /// First line whose name (text before the first "=") equals name (case-insensitive), or -1.
  int IndexOfName(std::string_view name) const;
  int IndexOfObject(const TObject* obj) const;
  /// Name part of line index (the whole line when it has no "=").
  std::string Names(int index) const;
  /// Value part of line index (empty when the line has no "=").
  std::string ValueFromIndex(int index) const;
  /// Value of the first line named name, or empty.
  std::string Values(std::string_view name) const;
  /// Sets the value of the line named name (appends Name=Value; an empty value removes the line).
  void SetValues(std::string_view name, std::string_view value);

  /// Lines joined with CR LF after each line.
  std::string Text() const;
  /// Replaces the lines with those of text (CR LF, LF or CR line ends).
  void SetText(std::string_view text);
  /// Lines joined by commas (plain form).
  std::string CommaText() const;

  void Sort();
  void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);
  void Exchange(int a, int b);

  std::vector<std::string> Lines() const;

protected:
  /// Told after the lines changed in any way, so a subclass can drop what it derived from them.
  virtual void LinesChanged() {}
  /// Told after line index was appended; by default as any change.
  virtual void LineAppended(int index) {
    (void)index;
    LinesChanged();
  }
  /// Told after the text of line index was replaced; by default as any change.
  virtual void LineReplaced(int index) {
    (void)index;
    LinesChanged();
  }

private:
  struct Item {
    std::string text;
    TObject* object = nullptr;
  };
  void checkIndex(int index) const;
  std::vector<Item> FItems;
};

/// Fails with the string list's "List index out of bounds (%d)" message.
[[noreturn]] void throwListIndexError(int index);

}  // namespace zor
