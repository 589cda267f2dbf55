// One catalog part's texts and numbers packed into a single block of bytes. A catalog cuts the
// blocks of all its parts from one arena, so that a part costs little more than its own text; an
// entry that is edited, or that stands alone (a quote's copy), owns a heap block instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zor {

/// The texts of a part record, by index.
enum TPartText : std::uint8_t {
  ptPartNo, ptDesc, ptDefaultPartNo, ptEndingFreq, ptBegFreq, ptDiscGrps, ptProdCat, ptXRef,
  ptAvail_Code, ptDiscCats
};
inline constexpr int kPartTextCount = 10;

/// The numbers of a part record, by slot: the list price of each currency, the price per unit of
/// measure of each currency, NorvexListPrice, AddtlCost, then the picture's index plus one.
inline constexpr int kListPriceSlot = 0;
inline constexpr int kMeasPriceSlot = 8;
inline constexpr int kNorvexSlot = 16;
inline constexpr int kAddtlCostSlot = 17;
inline constexpr int kGraphicSlot = 18;
inline constexpr int kPartNumberCount = 19;

/// A part record unpacked; the texts refer to storage elsewhere (a record, or a caller's strings).
struct TPartFields {
  std::array<std::string_view, kPartTextCount> texts{};
  std::array<double, kPartNumberCount> numbers{};
};

/// Large blocks from which the records of a catalog's parts are cut; they are freed together.
class TPartArena {
public:
  TPartArena() = default;
  TPartArena(const TPartArena&) = delete;
  TPartArena& operator=(const TPartArena&) = delete;
  /// size bytes, unaligned, valid until Clear or the arena's end.
  std::byte* Allocate(std::size_t size);
  /// As Allocate, at an address that is a multiple of align (a power of two, at most 16).
  std::byte* AllocateAligned(std::size_t size, std::size_t align);
  void Clear();

private:
  struct FreeBlock {
    void operator()(std::byte* p) const;
  };
  std::vector<std::unique_ptr<std::byte, FreeBlock>> FBlocks;
  std::byte* FNext = nullptr;
  std::size_t FLeft = 0;
};

/// The record of one part entry: refers to a block of a catalog's arena, or owns a heap block.
/// Every change makes a new owned block, so a record in an arena is never written after it is
/// placed. Texts read from it stay valid until the next change or the record's end.
class TPartRecord {
public:
  TPartRecord() = default;
  ~TPartRecord() { release(); }
  TPartRecord(const TPartRecord&) = delete;
  TPartRecord& operator=(const TPartRecord&) = delete;

  /// No text and every number +0.0.
  bool Empty() const { return FData == kEmpty; }
  std::string_view Text(TPartText t) const;
  double Number(int slot) const;
  TPartFields Fields() const;

  /// Holds fields in an owned block (fields may refer into this record).
  void Assign(const TPartFields& fields);
  /// Holds fields in a block cut from arena, which must outlive this record.
  void Place(TPartArena& arena, const TPartFields& fields);
  /// An owned copy of other's record.
  void CopyFrom(const TPartRecord& other);
  void SetText(TPartText t, std::string_view v);
  void SetNumber(int slot, double v);

private:
  void release();
  void hold(const std::byte* data);
  const std::byte* FData = kEmpty;
  static const std::byte kEmpty[];
};

}  // namespace zor
