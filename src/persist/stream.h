// Byte streams: the abstract TStream, an in-memory TMemoryStream and a read-only TFileStream.
// Object records, enciphered streams and every binary reader work on these.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "persist/reflection.h"

namespace zor {

/// Raised when a stream cannot give the bytes asked for ("Stream read error") or cannot be opened.
class EStreamError : public EMoxException {
public:
  using EMoxException::EMoxException;
};
/// Raised when a file cannot be opened or created.
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

/// A positioned sequence of bytes.
class TStream {
public:
  virtual ~TStream() = default;
  /// Reads up to count bytes; returns how many were read, fewer only at the end. A stream that
  /// cannot read (a failing disk) raises EStreamError instead of ending early.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  /// Writes count bytes; returns how many were written.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  virtual std::int64_t Position() const = 0;
  virtual void SetPosition(std::int64_t pos) = 0;
  virtual std::int64_t Size() const = 0;

  /// Reads exactly count bytes or fails with "Stream read error".
  void ReadBuffer(void* buffer, std::size_t count);
  /// Writes exactly count bytes or fails with "Stream write error".
  void WriteBuffer(const void* buffer, std::size_t count);
  /// Bytes left between the position and the end.
  std::int64_t Remaining() const { return Size() - Position(); }
  /// Copies count bytes (all remaining when count is 0 and all is true) from source.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

/// A growable stream held in memory.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Position() const override { return pos_; }
  void SetPosition(std::int64_t pos) override;
  std::int64_t Size() const override { return static_cast<std::int64_t>(data_.size()); }
  void SetSize(std::int64_t size);
  void Clear() { data_.clear(); pos_ = 0; }

  std::uint8_t* Memory() { return data_.data(); }
  const std::uint8_t* Memory() const { return data_.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return data_; }
  std::vector<std::uint8_t> TakeBytes() { pos_ = 0; return std::move(data_); }
  /// Loads the whole file; fails with EFOpenError naming the file.
  void LoadFromFile(const std::string& fileName);

private:
  std::vector<std::uint8_t> data_;
  std::int64_t pos_ = 0;
};

/// A stream over a file opened for reading. A read error raises EStreamError naming the file
/// ("Cannot read file \"%s\". %s").
class TFileStream : public TStream {
public:
  /// Opens fileName; fails with EFOpenError naming it (also for a folder).
  explicit TFileStream(const std::string& fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Position() const override;
  void SetPosition(std::int64_t pos) override;
  std::int64_t Size() const override { return size_; }
  /// Reads exactly count bytes; a file that ends before them (it shrank while being read) fails
  /// with EStreamError naming the file.
  void ReadAll(void* buffer, std::size_t count);

private:
  std::string name_;
  std::FILE* f_ = nullptr;
  std::int64_t size_ = 0;
};

/// Reads a whole file into memory; fails with EFOpenError ("Cannot open file \"%s\". %s") or,
/// when the read fails or comes short, EStreamError naming the file.
std::vector<std::uint8_t> readFileBytes(const std::string& fileName);

}  // namespace zor
