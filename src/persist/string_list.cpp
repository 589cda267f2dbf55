/*
 * Keeps the lines as text and object pairs in one vector and gives access to them by index, by
 * case-insensitive text, and as Name=Value pairs. Each accessor that takes an index goes through
 * checkIndex first, so a bad index throws before the vector is touched. Mutators end by calling a
 * virtual hook (LinesChanged, LineAppended or LineReplaced) so that a subclass can refresh what it
 * derived from the lines. SetObject calls no hook. CustomSort reports its changes through
 * Exchange. Text, SetText and CommaText turn the whole list into one string and back.
 */
#include "persist/string_list.h"

#include <algorithm>

namespace zor {

ZOR_DEFINE_CLASS(TStringList, TPersistent) {}

void throwListIndexError(int index) {
  throw EMoxException("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::checkIndex(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
}

// Object pointers are copied as they are, so both lists then point at the same objects.
void TStringList::Assign(const TPersistent& source) {
  if (!source.Is<TStringList>()) {
    TPersistent::Assign(source);
    return;
  }
  FItems = static_cast<const TStringList&>(source).FItems;
  LinesChanged();
}

const std::string& TStringList::Strings(int index) const {
  checkIndex(index);
  // checkIndex has already ruled out negative values, so the cast to size_t cannot wrap.
  return FItems[static_cast<size_t>(index)].text;
}

void TStringList::SetString(int index, std::string value) {
  checkIndex(index);
  FItems[static_cast<size_t>(index)].text = std::move(value);
  // Reports LineReplaced rather than LinesChanged so that a subclass can update just the one line.
  LineReplaced(index);
}

TObject* TStringList::Objects(int index) const {
  checkIndex(index);
  return FItems[static_cast<size_t>(index)].object;
}

void TStringList::SetObject(int index, TObject* obj) {
  checkIndex(index);
  FItems[static_cast<size_t>(index)].object = obj;
}

int TStringList::AddObject(std::string s, TObject* obj) {
  FItems.push_back({std::move(s), obj});
  // The hook runs after push_back, so the new line is already at Count() - 1 when the subclass
  // looks at it.
  LineAppended(Count() - 1);
  return Count() - 1;
}

void TStringList::Insert(int index, std::string s, TObject* obj) {
  // Index == Count() is allowed and appends. For example, with 3 lines, Insert(3, ...) adds a
  // fourth line at the end.
  if (index < 0 || index > Count()) throwListIndexError(index);
  FItems.insert(FItems.begin() + index, Item{std::move(s), obj});
  LinesChanged();
}

void TStringList::Delete(int index) {
  checkIndex(index);
  FItems.erase(FItems.begin() + index);
  LinesChanged();
}

int TStringList::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(FItems[static_cast<size_t>(i)].text, s)) return i;
  return -1;
}

// A line without '=' never matches, even when the whole line equals name.
int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& t = FItems[static_cast<size_t>(i)].text;
    const size_t eq = t.find('=');
    if (eq != std::string::npos && sameText(std::string_view(t).substr(0, eq), name)) return i;
  }
  return -1;
}

int TStringList::IndexOfObject(const TObject* obj) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)].object == obj) return i;
  return -1;
}

// Returns an empty string when the line has no '='. "a=b=c" gives "a".
std::string TStringList::Names(int index) const {
  const std::string& t = Strings(index);
  const size_t eq = t.find('=');
  return eq == std::string::npos ? std::string() : t.substr(0, eq);
}

// Splits at the first '=', so "a=b=c" gives "b=c".
std::string TStringList::ValueFromIndex(int index) const {
  const std::string& t = Strings(index);
  const size_t eq = t.find('=');
  return eq == std::string::npos ? std::string() : t.substr(eq + 1);
}

std::string TStringList::Values(std::string_view name) const {
  const int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValues(std::string_view name, std::string_view value) {
  const int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  if (i >= 0) SetString(i, std::move(line));
  else Add(std::move(line));
}

// The last line also gets CR LF, so an empty list gives "" and a single empty line gives "\r\n".
std::string TStringList::Text() const {
  std::string out;
  for (const Item& it : FItems) {
    out += it.text;
    out += "\r\n";
  }
  return out;
}

// "a\r\nb\n\nc\r" becomes ["a", "b", "", "c"]: each CR, LF or CR LF ends one line, and trailing
// text without a line end still makes a line. Every object is reset to null, and LinesChanged
// fires once.
void TStringList::SetText(std::string_view text) {
  FItems.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
    FItems.push_back({std::string(text.substr(i, j - i)), nullptr});
    if (j < text.size() && text[j] == '\r') {
      ++j;
      if (j < text.size() && text[j] == '\n') ++j;
    } else if (j < text.size()) {
      ++j;
    }
    i = j;
  }
  LinesChanged();
}

// Lines are joined exactly as they are. A line that contains a comma is not quoted.
std::string TStringList::CommaText() const {
  std::string out;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i) out += ',';
    out += FItems[i].text;
  }
  return out;
}

// Because the sort is stable, lines that compare equal without regard to case keep their order.
// Objects move together with their lines.
void TStringList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const Item& a, const Item& b) { return compareText(a.text, b.text) < 0; });
  LinesChanged();
}

// compare(list, a, b) > 0 means line a belongs after line b. Each swap calls LinesChanged through
// Exchange.
void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
  // Insertion sort through indexes keeps the callback's view of the list consistent.
  for (int i = 1; i < Count(); ++i)
    for (int j = i; j > 0 && compare(*this, j - 1, j) > 0; --j) Exchange(j - 1, j);
}

// Both indexes are checked before anything moves. When a == b, the list is left unchanged but
// LinesChanged still fires.
void TStringList::Exchange(int a, int b) {
  checkIndex(a);
  checkIndex(b);
  std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
  LinesChanged();
}

// Copies only the text; the objects are left out.
std::vector<std::string> TStringList::Lines() const {
  std::vector<std::string> out;
  out.reserve(FItems.size());
  for (const Item& it : FItems) out.push_back(it.text);
  return out;
}

}  // namespace zor
