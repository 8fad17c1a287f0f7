#pragma once
// Front-to-back reading of a fixed-record file in chunks of about 1 MB: one
// read per chunk instead of a lock, a stat and a read per record, for the
// passes over every employee or every line of a month.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/record_codec.h"
#include "common/record_file.h"

namespace personnel {

class RecordScan {
  public:
    // Opens read-only (retried for the file wait limit while another program
    // holds it); FileError naming the file when it cannot be opened.
    RecordScan(std::filesystem::path path, std::size_t record_size);
    RecordScan(const RecordScan&) = delete;
    RecordScan& operator=(const RecordScan&) = delete;

    const std::filesystem::path& path() const { return file_.path(); }
    // Whole records when the file was opened, and the bytes of a last piece
    // shorter than a record (never returned by Next).
    std::size_t Count() const { return count_; }
    std::size_t TailBytes() const { return tail_bytes_; }

    // The next record (valid until the next call), or an empty span after the
    // last whole record. FileError when a read fails.
    common::ConstBytes Next();
    // Number of the record the next call of Next returns.
    std::size_t Position() const { return next_; }

  private:
    void Fill();

    common::RecordFile file_;
    std::size_t record_size_;
    std::size_t count_ = 0;
    std::size_t tail_bytes_ = 0;
    std::size_t next_ = 0;      // number of the record Next returns next
    std::size_t buffered_ = 0;  // records in buffer_
    std::size_t consumed_ = 0;  // records of buffer_ already returned
    std::vector<std::uint8_t> buffer_;
};

}  // namespace personnel
