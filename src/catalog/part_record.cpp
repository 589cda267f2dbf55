#include "catalog/part_record.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zor {

// A record: a 32-bit head, the numbers that are not +0.0 (8 bytes each, in slot order), then each
// text as a length (7 bits a byte, low bits first) followed by its bytes. The default part number
// is left out when it equals the part number, as it does for nearly every catalog part. Nothing is
// aligned: numbers are copied out with memcpy.

namespace {

constexpr std::uint32_t kNumbersMask = (1u << kPartNumberCount) - 1;
/// The record has no default part number of its own: it reads the part number.
constexpr std::uint32_t kDefaultIsPartNo = 1u << 30;
/// The block was allocated on the heap for this record alone and goes with it.
constexpr std::uint32_t kOwned = 1u << 31;

std::uint32_t headOf(const std::byte* p) {
  std::uint32_t h;
  std::memcpy(&h, p, sizeof h);
  return h;
}

/// Whether a number takes room in the record: every value but +0.0 (-0.0 keeps its sign).
bool stored(double v) { return std::bit_cast<std::uint64_t>(v) != 0; }

std::size_t lengthSize(std::size_t n) {
  std::size_t k = 1;
  for (; n >= 0x80; n >>= 7) ++k;
  return k;
}

std::byte* putLength(std::byte* p, std::size_t n) {
  for (; n >= 0x80; n >>= 7) *p++ = static_cast<std::byte>((n & 0x7F) | 0x80);
  *p++ = static_cast<std::byte>(n);
  return p;
}

const std::byte* getLength(const std::byte* p, std::size_t& n) {
  n = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto b = std::to_integer<std::size_t>(*p++);
    n |= (b & 0x7F) << shift;
    if (b < 0x80) return p;
  }
}

bool skipsText(std::uint32_t head, int t) { return t == ptDefaultPartNo && (head & kDefaultIsPartNo); }

/// The length of the first text.
const std::byte* textsOf(const std::byte* p, std::uint32_t head) {
  return p + sizeof head + sizeof(double) * static_cast<std::size_t>(std::popcount(head & kNumbersMask));
}

bool isEmpty(const TPartFields& f) {
  return std::none_of(f.numbers.begin(), f.numbers.end(), stored) &&
         std::all_of(f.texts.begin(), f.texts.end(), [](std::string_view s) { return s.empty(); });
}

/// The head for fields and the size of their record.
std::uint32_t layout(const TPartFields& f, std::size_t& size) {
  std::uint32_t head = 0;
  size = sizeof head;
  for (int s = 0; s < kPartNumberCount; ++s)
    if (stored(f.numbers[static_cast<std::size_t>(s)])) {
      head |= 1u << s;
      size += sizeof(double);
    }
  if (f.texts[ptDefaultPartNo] == f.texts[ptPartNo]) head |= kDefaultIsPartNo;
  for (int t = 0; t < kPartTextCount; ++t) {
    if (skipsText(head, t)) continue;
    const std::size_t n = f.texts[static_cast<std::size_t>(t)].size();
    size += lengthSize(n) + n;
  }
  return head;
}

void write(std::byte* out, const TPartFields& f, std::uint32_t head) {
  std::memcpy(out, &head, sizeof head);
  out += sizeof head;
  for (int s = 0; s < kPartNumberCount; ++s)
    if (head & (1u << s)) {
      std::memcpy(out, &f.numbers[static_cast<std::size_t>(s)], sizeof(double));
      out += sizeof(double);
    }
  for (int t = 0; t < kPartTextCount; ++t) {
    if (skipsText(head, t)) continue;
    const std::string_view s = f.texts[static_cast<std::size_t>(t)];
    out = putLength(out, s.size());
    if (!s.empty()) std::memcpy(out, s.data(), s.size());
    out += s.size();
  }
}

}  // namespace

// ---- TPartArena -------------------------------------------------------------------------------

void TPartArena::FreeBlock::operator()(std::byte* p) const { std::free(p); }

std::byte* TPartArena::Allocate(std::size_t size) {
  // After a first small block (a small catalog stays small), blocks of one huge page, so that a
  // large catalog's records take a few page faults instead of one per 4 KiB: the first touch of a
  // page is the main cost of a load in a fresh process.
  constexpr std::size_t kFirstBlock = std::size_t{256} << 10;
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  // A record larger than a quarter of the first block gets a block of its own, so the current
  // one goes on (and every record fits the block it is cut from).
  if (size > kFirstBlock / 4) {
    std::unique_ptr<std::byte, FreeBlock> block(static_cast<std::byte*>(std::malloc(size)));
    if (!block) throw std::bad_alloc();
    FBlocks.push_back(std::move(block));
    return FBlocks.back().get();
  }
  if (size > FLeft) {
    const bool first = FNext == nullptr;
    const std::size_t bytes = first ? kFirstBlock : kBlock;
    std::unique_ptr<std::byte, FreeBlock> block(
        static_cast<std::byte*>(first ? std::malloc(bytes) : std::aligned_alloc(kBlock, kBlock)));
    if (!block) throw std::bad_alloc();
    std::byte* p = block.get();
    FBlocks.push_back(std::move(block));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!first) {
      madvise(p, kBlock, MADV_HUGEPAGE);  // advice only: the block works without
#ifdef MADV_POPULATE_WRITE
      // Where huge pages are not given, the block's pages are mapped in one call instead of one
      // fault each (a 100k-part load in a fresh process: 3.2 to 2.5 times awk without them).
      madvise(p, kBlock, MADV_POPULATE_WRITE);
#endif
    }
#endif
    FNext = p;
    FLeft = bytes;
  }
  std::byte* p = FNext;
  FNext += size;
  FLeft -= size;
  return p;
}

std::byte* TPartArena::AllocateAligned(std::size_t size, std::size_t align) {
  // Every block starts at a malloc address, aligned for any fundamental type.
  const std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(FNext)) & (align - 1);
  if (pad + size > FLeft) {
    FLeft = 0;  // the rest of the block is too small: the next piece starts a new block
  } else {
    FNext += pad;
    FLeft -= pad;
  }
  return Allocate(size);
}

void TPartArena::Clear() {
  FBlocks.clear();
  FNext = nullptr;
  FLeft = 0;
}

// ---- TPartRecord ------------------------------------------------------------------------------

// An empty record: no numbers, every text of length 0 (the default part number among them).
alignas(4) const std::byte TPartRecord::kEmpty[sizeof(std::uint32_t) + kPartTextCount] = {};

std::string_view TPartRecord::Text(TPartText t) const {
  const std::uint32_t head = headOf(FData);
  if (skipsText(head, t)) t = ptPartNo;
  const std::byte* p = textsOf(FData, head);
  for (int k = 0;; ++k) {
    if (skipsText(head, k)) continue;
    std::size_t n = 0;
    p = getLength(p, n);
    if (k == t) return {reinterpret_cast<const char*>(p), n};
    p += n;
  }
}

double TPartRecord::Number(int slot) const {
  const std::uint32_t head = headOf(FData);
  const std::uint32_t bit = 1u << slot;
  if (!(head & bit)) return 0;
  double v;
  std::memcpy(&v, FData + sizeof head + sizeof v * static_cast<std::size_t>(std::popcount(head & (bit - 1))), sizeof v);
  return v;
}

TPartFields TPartRecord::Fields() const {
  TPartFields f;
  const std::uint32_t head = headOf(FData);
  const std::byte* p = FData + sizeof head;
  for (int s = 0; s < kPartNumberCount; ++s)
    if (head & (1u << s)) {
      std::memcpy(&f.numbers[static_cast<std::size_t>(s)], p, sizeof(double));
      p += sizeof(double);
    }
  for (int t = 0; t < kPartTextCount; ++t) {
    if (skipsText(head, t)) continue;
    std::size_t n = 0;
    p = getLength(p, n);
    f.texts[static_cast<std::size_t>(t)] = {reinterpret_cast<const char*>(p), n};
    p += n;
  }
  if (head & kDefaultIsPartNo) f.texts[ptDefaultPartNo] = f.texts[ptPartNo];
  return f;
}

void TPartRecord::Assign(const TPartFields& fields) {
  if (isEmpty(fields)) return hold(kEmpty);  // no block: clearing an entry costs nothing
  std::size_t size = 0;
  const std::uint32_t head = layout(fields, size);
  auto block = std::make_unique_for_overwrite<std::byte[]>(size);
  write(block.get(), fields, head | kOwned);
  hold(block.release());  // released again by release(), which the kOwned mark tells
}

void TPartRecord::Place(TPartArena& arena, const TPartFields& fields) {
  if (isEmpty(fields)) return hold(kEmpty);
  std::size_t size = 0;
  const std::uint32_t head = layout(fields, size);
  std::byte* block = arena.Allocate(size);
  write(block, fields, head);
  hold(block);
}

void TPartRecord::CopyFrom(const TPartRecord& other) {
  if (other.Empty()) hold(kEmpty);
  else if (&other != this) Assign(other.Fields());
}

void TPartRecord::SetText(TPartText t, std::string_view v) {
  if (Text(t) == v) return;
  TPartFields f = Fields();
  f.texts[t] = v;
  Assign(f);
}

void TPartRecord::SetNumber(int slot, double v) {
  if (std::bit_cast<std::uint64_t>(Number(slot)) == std::bit_cast<std::uint64_t>(v)) return;
  TPartFields f = Fields();
  f.numbers[static_cast<std::size_t>(slot)] = v;
  Assign(f);
}

void TPartRecord::hold(const std::byte* data) {
  release();
  FData = data;
}

void TPartRecord::release() {
  if (headOf(FData) & kOwned) std::unique_ptr<std::byte[]>(const_cast<std::byte*>(FData)).reset();
  FData = kEmpty;
}

}  // namespace zor
