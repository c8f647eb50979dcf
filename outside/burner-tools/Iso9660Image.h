// An ISO 9660 image of a folder tree, laid out once and then either measured
// (`-print-size`) or streamed sector by sector, so that both agree exactly.
//
// Layout: 16 empty system sectors, the primary volume descriptor (16), the
// set terminator (17), the little- and big-endian path tables, one extent per
// directory (depth first, records sorted by name), then the file extents in
// directory-record order. Names are mapped to upper-case d-characters with a
// ";1" version on files; DVD-Video names (VIDEO_TS.IFO, VTS_01_1.VOB) stay as
// they are. Portable: no Windows headers; file content comes through a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace burnertools {

constexpr uint32_t kIsoSectorBytes = 2048;

struct IsoSourceNode {
    std::string name;  // as on disk
    bool directory = false;
    uint64_t size = 0;  // files only
    std::vector<IsoSourceNode> children;
    std::string source;  // where the content comes from, for the reader callback
};

class Iso9660Image {
public:
    // False with a reason for a tree ISO 9660 cannot hold (a file of 4 GiB or
    // more, more than eight levels, two names that map to the same record).
    bool Lay(const IsoSourceNode& root, const std::string& volumeId, std::string* error);

    uint32_t TotalSectors() const { return totalSectors_; }

    // Fills `buffer` with `bytes` bytes of a file from `offset`; false on a read error.
    using ReadFileFn = std::function<bool(const std::string& source, uint64_t offset, uint8_t* buffer, size_t bytes)>;
    // Takes consecutive pieces of the image; false stops the writing.
    using SinkFn = std::function<bool(const uint8_t* data, size_t bytes)>;
    // Told the number of sectors written so far, after each piece.
    using ProgressFn = std::function<void(uint32_t sectorsWritten)>;

    // Streams the whole image; false when the reader or the sink failed
    // (`error` says which).
    bool Write(const ReadFileFn& read, const SinkFn& sink, const ProgressFn& progress, std::string* error) const;

    // Recording time of every record (UTC), fixed so that images are reproducible.
    void SetTimestamp(int year, int month, int day, int hour, int minute, int second);

private:
    struct Dir;
    struct File {
        std::string isoName;
        std::string source;
        uint64_t size = 0;
        uint32_t extent = 0;
    };
    struct Entry {
        std::string isoName;
        bool directory = false;
        size_t index = 0;  // into dirs_ or files_
    };
    struct Dir {
        std::string isoName;
        size_t parent = 0;
        int depth = 1;
        std::vector<Entry> entries;  // sorted by isoName
        uint32_t extent = 0;
        uint32_t bytes = 0;
        uint16_t pathNumber = 0;
    };

    bool AddDirectory(const IsoSourceNode& node, size_t parent, int depth, std::string* error);
    uint32_t DirectoryBytes(const Dir& dir) const;
    std::vector<uint8_t> PathTable(bool bigEndian) const;
    std::vector<uint8_t> DirectoryExtent(const Dir& dir) const;
    std::vector<uint8_t> VolumeDescriptors() const;
    void Record(std::vector<uint8_t>& out, uint32_t extent, uint32_t bytes, bool directory, const std::string& name) const;

    std::vector<Dir> dirs_;
    std::vector<File> files_;
    std::string volumeId_;
    uint32_t pathTableBytes_ = 0;
    uint32_t pathTableSectors_ = 0;
    uint32_t totalSectors_ = 0;
    uint8_t time_[7] = {108, 1, 1, 0, 0, 0, 0};  // years since 1900, month, day, h, m, s, zone
};

// The d-character form of a name: upper case, other characters as "_".
std::string IsoName(const std::string& name, bool directory);

}  // namespace burnertools
