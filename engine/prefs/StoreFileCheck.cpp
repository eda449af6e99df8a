/*
 * Sorts a store file and its write-ahead log into shapes by reading only their first bytes and
 * their sizes, without opening them through SQLite or changing anything on disk. CheckStoreFile
 * goes first, and its result is passed to CheckLogFile, which needs the store's page size and
 * whether the store holds data at all. Both return at the first finding that settles the shape, so
 * the order of the tests decides which problem is reported.
 */
#include "engine/prefs/StoreFileCheck.h"

#include "engine/core/LogText.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::prefs_detail {
namespace {

namespace fs = std::filesystem;

// Header fields of both files are stored big-endian whatever the machine. Each byte is widened
// before the shift, because a plain int would overflow on a first byte of 0x80 or more.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// Needed only for checksum words of a log whose magic has its low bit clear; the header fields
// themselves stay big-endian.
std::uint32_t LittleEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads up to `N` bytes from the start of `file`; returns how many were read, or -1.
template <std::size_t N> long ReadStart(const fs::path& file, std::array<unsigned char, N>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return -1;
    }
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(N));
    // A file shorter than N sets the stream's fail bit, but gcount still tells how much arrived,
    // so a short file is distinct from one that did not open (-1).
    return static_cast<long>(in.gcount());
}

// The layout of the first 100 bytes of an SQLite file.
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kWriteVersionOffset = 18;
constexpr std::size_t kReadVersionOffset = 19;
constexpr std::size_t kSchemaFormatOffset = 44;
constexpr std::uint32_t kMaxSchemaFormat = 4;
constexpr unsigned kMaxFileFormatVersion = 2; // 1 rollback journal, 2 WAL

// The write-ahead log header: magic, version, page size, checkpoint, two salts, two checksums.
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kLogFrameHeaderSize = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682; // the low bit says big-endian checksums
constexpr std::uint32_t kLogVersion = 3007000;

// SQLite's log checksum over `words` 32-bit words, read in the byte order the magic names.
void LogChecksum(const unsigned char* data, std::size_t bytes, bool bigEndian, std::uint32_t& s1,
                 std::uint32_t& s2) {
    // Both sums feed each other and wrap modulo 2^32, so the order of the two additions matters.
    // From 0 and 0, the words 1, 2 give s1 = 1, s2 = 3; the words 3, 4 then give s1 = 7, s2 = 14.
    for (std::size_t at = 0; at + 8 <= bytes; at += 8) {
        const std::uint32_t x0 = bigEndian ? BigEndian32(data + at) : LittleEndian32(data + at);
        const std::uint32_t x1 = bigEndian ? BigEndian32(data + at + 4) : LittleEndian32(data + at + 4);
        s1 += x0 + s2;
        s2 += x1 + s1;
    }
}

bool IsPageSize(std::uint32_t size) {
    // A power of two shares no bit with its predecessor: 4096 & 4095 is 0, while 1000 & 999 is
    // 992. The lower bound also keeps out 0, which would pass the bit test.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

} // namespace

StoreFileCheck CheckStoreFile(const fs::path& file) {
    StoreFileCheck check;
    std::error_code error;
    // Looks at the link itself, while the status call below follows it; a path that exists here
    // but not there is a link to nothing.
    const fs::file_status link = fs::symlink_status(file, error);
    if (!fs::exists(link)) {
        return check;
    }
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        check.shape = StoreShape::DanglingLink;
        check.detail =
            "it is a link to " + LogText(fs::read_symlink(file, error).string()) + ", which does not exist";
        return check;
    }
    if (!fs::is_regular_file(status)) {
        check.shape = StoreShape::NotRegular;
        check.detail = "it is not a regular file";
        return check;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size == 0) {
        check.shape = StoreShape::Empty;
        return check;
    }
    std::array<unsigned char, kHeaderSize> header{};
    const long read = ReadStart(file, header);
    if (read < 0) {
        check.shape = StoreShape::Unreadable;
        return check;
    }
    static constexpr char kMagic[16] = "SQLite format 3"; // with its terminating NUL: 16 bytes
    if (read < static_cast<long>(sizeof kMagic) || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
        check.shape = StoreShape::Garbage;
        check.detail = "it is not an SQLite database";
        return check;
    }
    if (read < static_cast<long>(kHeaderSize)) {
        check.shape = StoreShape::Garbage;
        check.detail = "its SQLite header is cut short";
        return check;
    }
    const unsigned writeVersion = header[kWriteVersionOffset];
    const unsigned readVersion = header[kReadVersionOffset];
    const std::uint32_t schemaFormat = BigEndian32(header.data() + kSchemaFormatOffset);
    // Only upper limits are tested, so schema format 0, which a database without any tables yet
    // carries, is accepted. The write version counts too, since a store that can only be read is
    // of no use here.
    if (writeVersion > kMaxFileFormatVersion || readVersion > kMaxFileFormatVersion ||
        schemaFormat > kMaxSchemaFormat) {
        check.shape = StoreShape::NewerFormat;
        check.detail = "unsupported file format (file format " + std::to_string(writeVersion) + "/" +
                       std::to_string(readVersion) + ", schema format " + std::to_string(schemaFormat) + ")";
        return check;
    }
    const std::uint32_t pageSize =
        (static_cast<std::uint32_t>(header[kPageSizeOffset]) << 8) | header[kPageSizeOffset + 1];
    check.shape = StoreShape::Sqlite;
    // The field has 16 bits and cannot hold 65536, which SQLite stores as 1. Bytes 0x10 0x00 give
    // 4096; bytes 0x00 0x01 give 65536.
    check.pageSize = pageSize == 1 ? 65536 : pageSize;
    return check;
}

LogFileCheck CheckLogFile(const fs::path& wal, const StoreFileCheck& store) {
    LogFileCheck check;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(wal, error);
    if (!fs::exists(status) || !fs::is_regular_file(status)) {
        return check; // SQLite itself refuses a log it cannot open, and the store stays as it is
    }
    const std::uintmax_t size = fs::file_size(wal, error);
    if (error || size == 0) {
        return check; // what a kill right after a checkpoint leaves
    }
    std::array<unsigned char, kLogHeaderSize> header{};
    const long read = ReadStart(wal, header);
    if (read < 0) {
        return check;
    }
    std::string problem;
    std::uint32_t logPageSize = 0;
    // A header of fewer than 32 bytes counts as magic 0, which fails the next test, so no field is
    // taken from a partly filled buffer.
    const std::uint32_t magic = read == static_cast<long>(kLogHeaderSize) ? BigEndian32(header.data()) : 0;
    if ((magic & ~1u) != kLogMagic) {
        problem = "it has no log header";
    } else if (BigEndian32(header.data() + 4) != kLogVersion) {
        problem = "its log version is unknown";
    } else {
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        // The sum covers the first 24 bytes, three rounds of eight; the two stored results follow
        // at 24 and 28 and are big-endian whichever order the words were summed in.
        LogChecksum(header.data(), 24, (magic & 1u) != 0, s1, s2);
        logPageSize = BigEndian32(header.data() + 8);
        if (s1 != BigEndian32(header.data() + 24) || s2 != BigEndian32(header.data() + 28)) {
            problem = "its header checksum is wrong";
        } else if (!IsPageSize(logPageSize)) {
            problem = "its page size " + std::to_string(logPageSize) + " is not valid";
        } else if (store.shape == StoreShape::Sqlite && logPageSize != store.pageSize) {
            problem = "its page size " + std::to_string(logPageSize) + " is not the store's " +
                      std::to_string(store.pageSize);
        }
    }
    const bool storeHasNoData = store.shape == StoreShape::Missing || store.shape == StoreShape::Empty;
    // Comes before the frame count and the store's absence, so a bad header is Damaged even beside
    // a missing store or with no frame behind it.
    if (!problem.empty()) {
        check.shape = LogShape::Damaged;
        check.detail = problem;
        return check;
    }
    // Judged by length alone: with 4096-byte pages a whole frame needs 32 + 24 + 4096 = 4152
    // bytes. A shorter log has no complete change to lose.
    const bool holdsFrames = size >= kLogHeaderSize + kLogFrameHeaderSize + logPageSize;
    if (!holdsFrames) {
        return check;
    }
    if (storeHasNoData) {
        check.shape = LogShape::Orphaned;
        check.detail = std::string("it holds changes but the store is ") +
                       (store.shape == StoreShape::Missing ? "missing" : "empty");
        return check;
    }
    check.shape = LogShape::Belongs;
    return check;
}

} // namespace engine::prefs_detail
