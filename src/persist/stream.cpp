#include "persist/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace zor {

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EStreamError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count < 0) throw EStreamError("Stream read error");
  std::vector<std::uint8_t> buf(static_cast<std::size_t>(std::min<std::int64_t>(count, 65536)));
  std::int64_t left = count;
  while (left > 0) {
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, 65536));
    source.ReadBuffer(buf.data(), n);
    WriteBuffer(buf.data(), n);
    left -= static_cast<std::int64_t>(n);
  }
  return count;
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  if (pos_ >= Size()) return 0;
  const auto n = std::min<std::size_t>(count, static_cast<std::size_t>(Size() - pos_));
  std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  const auto end = static_cast<std::size_t>(pos_) + count;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  if (static_cast<std::size_t>(pos_) == data_.size()) {
    // Appending (the usual case): the bytes go in once, without zeroing the room first. The
    // object writer appends a few bytes at a time (a tag, a short name), where a byte loop
    // costs less than a call to copy them.
    if (count <= 16) {
      for (std::size_t i = 0; i < count; ++i) data_.push_back(bytes[i]);
    } else {
      data_.insert(data_.end(), bytes, bytes + count);
    }
  } else {
    if (end > data_.size()) data_.resize(end);
    std::memcpy(data_.data() + pos_, bytes, count);
  }
  pos_ = static_cast<std::int64_t>(end);
  return count;
}

void TMemoryStream::SetPosition(std::int64_t pos) { pos_ = std::max<std::int64_t>(0, pos); }

void TMemoryStream::SetSize(std::int64_t size) {
  data_.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, size)));
  pos_ = std::min(pos_, Size());
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  data_ = readFileBytes(fileName);
  pos_ = 0;
}

TFileStream::TFileStream(const std::string& fileName) : name_(fileName) {
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec))
    throw EFOpenError("Cannot open file \"" + fileName + "\". Is a directory");
  f_ = std::fopen(fileName.c_str(), "rb");
  if (!f_) throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  if (std::fseek(f_, 0, SEEK_END) == 0) {
    const long n = std::ftell(f_);
    size_ = n < 0 ? 0 : n;
  }
  std::fseek(f_, 0, SEEK_SET);
}

TFileStream::~TFileStream() {
  if (f_) std::fclose(f_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  const std::size_t n = std::fread(buffer, 1, count, f_);
  // fread gives the same short count at the end of the file and on a read error; only the
  // error flag tells a failing disk from the end, and an unnoticed one would cut the data short.
  if (n < count && std::ferror(f_))
    throw EStreamError("Cannot read file \"" + name_ + "\". " + std::strerror(errno));
  return n;
}

void TFileStream::ReadAll(void* buffer, std::size_t count) {
  const std::size_t n = Read(buffer, count);
  if (n != count)
    throw EStreamError("Cannot read file \"" + name_ + "\". It ended after " + std::to_string(n) +
                       " of " + std::to_string(count) + " bytes");
}

std::size_t TFileStream::Write(const void*, std::size_t) {
  throw EStreamError("Stream write error");
}

std::int64_t TFileStream::Position() const { return std::ftell(f_); }

void TFileStream::SetPosition(std::int64_t pos) { std::fseek(f_, static_cast<long>(pos), SEEK_SET); }

std::vector<std::uint8_t> readFileBytes(const std::string& fileName) {
  TFileStream f(fileName);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(f.Size()));
  f.ReadAll(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace zor
