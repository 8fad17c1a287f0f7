#include "personnel/record_scan.h"

#include <algorithm>

namespace personnel {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

}  // namespace

RecordScan::RecordScan(std::filesystem::path path, std::size_t record_size)
    : file_(std::move(path), record_size, common::RecordFile::Mode::kRead),
      record_size_(record_size),
      count_(file_.Count()),
      tail_bytes_(file_.TailBytes()) {
    buffer_.resize(std::max<std::size_t>(1, kChunkBytes / record_size_) * record_size_);
}

void RecordScan::Fill() {
    // One read under one shared lock per chunk, so a writer's record is never
    // seen half written.
    const std::size_t want = std::min(buffer_.size() / record_size_, count_ - next_);
    file_.ReadRange(next_, want, common::Bytes(buffer_.data(), want * record_size_));
    buffered_ = want;
    consumed_ = 0;
}

common::ConstBytes RecordScan::Next() {
    if (next_ >= count_) return {};
    if (consumed_ >= buffered_) Fill();
    common::ConstBytes record(buffer_.data() + consumed_ * record_size_, record_size_);
    ++consumed_;
    ++next_;
    return record;
}

}  // namespace personnel
