/*
 * Turns a folder tree into an ISO 9660 image without holding the whole image in memory. Lay must
 * succeed first: it flattens the tree into directory and file tables linked by index, numbers the
 * folders and fixes every start sector. Write then builds the descriptors, path tables and
 * directory extents from those tables and fetches file content through a callback, piece by piece.
 * Both walk folders and files in the same order, and must keep doing so, or the records would
 * point at the wrong sectors.
 */
#include "outside/burner-tools/Iso9660Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <queue>

namespace burnertools {

namespace {

// The root counts as level 1, so seven levels of folders fit below it.
constexpr int kMaxDepth = 8;
constexpr size_t kMaxNameChars = 30;  // ISO 9660 level 2 allows 31 with the version

// Stores the value twice, little-endian and then big-endian, as ISO 9660 wants for numbers in
// records and descriptors. 0x01020304 becomes 04 03 02 01 01 02 03 04.
void Both32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(v >> (8 * i));
        at[7 - i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
void Both16(uint8_t* at, uint16_t v) {
    at[0] = at[3] = static_cast<uint8_t>(v);
    at[1] = at[2] = static_cast<uint8_t>(v >> 8);
}
// Writes one byte order only, for the path tables, which exist as a separate copy per order.
void Put32(uint8_t* at, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) at[bigEndian ? 3 - i : i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* at, uint16_t v, bool bigEndian) {
    at[bigEndian ? 1 : 0] = static_cast<uint8_t>(v);
    at[bigEndian ? 0 : 1] = static_cast<uint8_t>(v >> 8);
}
// Text fields are filled up with spaces and have no terminator. Longer text is cut to the width,
// and empty text gives a blank field.
void Text(uint8_t* at, size_t width, const std::string& text) {
    std::memset(at, ' ', width);
    std::memcpy(at, text.data(), std::min(width, text.size()));
}
// Rounds up: 0 bytes take 0 sectors, 1 byte takes 1 and 2049 bytes take 2.
uint32_t Sectors(uint64_t bytes) { return static_cast<uint32_t>((bytes + kIsoSectorBytes - 1) / kIsoSectorBytes); }

// A record has 33 fixed bytes and the name, plus a pad byte when needed to keep its length even: a
// 1-byte name gives 34, a 12-byte name 46.
size_t RecordBytes(size_t nameBytes) { return 33 + nameBytes + (nameBytes % 2 == 0 ? 1 : 0); }

}  // namespace

// Splits a file name at its last dot, so "a.b.txt" becomes "A_B.TXT;1". A name without a dot keeps
// an empty extension, as in "README.;1", and a dot at the very start does not count as a
// separator. Folder names are not split, so their dots become underscores.
std::string IsoName(const std::string& name, bool directory) {
    std::string base = name, extension;
    const size_t dot = name.rfind('.');
    if (!directory && dot != std::string::npos && dot > 0) {
        base = name.substr(0, dot);
        extension = name.substr(dot + 1);
    }
    auto map = [](std::string text) {
        for (char& c : text) {
            // Works byte by byte, so a character of two bytes turns into two underscores.
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) c = '_';
        }
        return text;
    };
    std::string mapped = map(base);
    if (directory) return mapped.substr(0, kMaxNameChars);
    extension = map(extension).substr(0, 3);
    // The base gives way to the extension: with three extension characters it keeps at most 26.
    // Long names that differ only after the cut become equal, which AddDirectory then reports.
    mapped = mapped.substr(0, kMaxNameChars - 1 - extension.size());
    return mapped + "." + extension + ";1";
}

// Each value must fit one byte, so the year is stored as an offset (2008 becomes 108) and
// out-of-range values are clamped, not rejected. The last byte is the zone offset, zero for UTC.
void Iso9660Image::SetTimestamp(int year, int month, int day, int hour, int minute, int second) {
    const int values[6] = {year - 1900, month, day, hour, minute, second};
    for (int i = 0; i < 6; ++i) time_[i] = static_cast<uint8_t>(std::clamp(values[i], 0, 255));
    time_[6] = 0;
}

// Appends the folder before its children, so the root has index 0 and every parent a lower index
// than its subfolders.
bool Iso9660Image::AddDirectory(const IsoSourceNode& node, size_t parent, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        *error = "the folder tree is deeper than eight levels";
        return false;
    }
    // The folder is addressed by index because the recursive calls below grow dirs_ and can move
    // its elements, which would leave a reference dangling.
    const size_t self = dirs_.size();
    dirs_.push_back(Dir{});
    // The root is named by a single zero byte and is its own parent. The parent record and the
    // path table rely on that to need no special case.
    dirs_[self].isoName = self == 0 ? std::string(1, '\0') : IsoName(node.name, true);
    dirs_[self].parent = self == 0 ? 0 : parent;
    dirs_[self].depth = depth;
    std::vector<Entry> entries;
    for (const IsoSourceNode& child : node.children) {
        Entry entry;
        entry.isoName = IsoName(child.name, child.directory);
        entry.directory = child.directory;
        if (child.directory) {
            // Taken before the recursive call, because the child appends itself at exactly this
            // position.
            entry.index = dirs_.size();
            if (!AddDirectory(child, self, depth + 1, error)) return false;
        } else {
            // A record holds the size in 32 bits, so 4294967295 bytes is the largest file that
            // fits.
            if (child.size >= (uint64_t{1} << 32)) {
                *error = "the file " + child.name + " is 4 GiB or larger";
                return false;
            }
            entry.index = files_.size();
            files_.push_back(File{entry.isoName, child.source, child.size, 0});
        }
        entries.push_back(entry);
    }
    // Sorting fixes the record order and brings equal names together, so comparing neighbours
    // finds every clash. "Data.txt" and "DATA.TXT" in one folder both map to "DATA.TXT;1" and are
    // refused.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.isoName < b.isoName; });
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].isoName == entries[i - 1].isoName) {
            *error = "two names in one folder map to " + entries[i].isoName;
            return false;
        }
    }
    dirs_[self].entries = std::move(entries);
    return true;
}

// Rehearses the packing done by DirectoryExtent and must follow the same rule: a record never
// crosses a sector boundary. With 2020 bytes used, a 46-byte record starts a new sector.
uint32_t Iso9660Image::DirectoryBytes(const Dir& dir) const {
    uint32_t used = 0, sectors = 1;
    auto add = [&](size_t bytes) {
        if (used + bytes > kIsoSectorBytes) {
            ++sectors;
            used = 0;
        }
        used += static_cast<uint32_t>(bytes);
    };
    // These two are the records for the folder itself and its parent, so even an empty folder
    // takes one sector.
    add(RecordBytes(1));
    add(RecordBytes(1));
    for (const Entry& e : dir.entries) add(RecordBytes(e.isoName.size()));
    return sectors * kIsoSectorBytes;
}

// Starts from cleared tables, so one object can be laid out again. A failure can leave them half
// filled, so Write needs a call that returned true.
bool Iso9660Image::Lay(const IsoSourceNode& root, const std::string& volumeId, std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    dirs_.clear();
    files_.clear();
    volumeId_ = volumeId.substr(0, 32);
    if (!AddDirectory(root, 0, 1, error)) return false;

    // Path table order: by level, then by parent's number, then by name.
    std::vector<size_t> order(dirs_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::queue<size_t> pending;
    pending.push(0);
    order.clear();
    // The queue releases folders level by level, and each adds its subfolders in sorted order,
    // which gives the numbering order without another sort.
    while (!pending.empty()) {
        const size_t d = pending.front();
        pending.pop();
        order.push_back(d);
        for (const Entry& e : dirs_[d].entries)
            if (e.directory) pending.push(e.index);
    }
    pathTableBytes_ = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        // Path numbers start at 1 and have 16 bits. They would wrap after 65535, but the check
        // after this loop then rejects the layout.
        dirs_[order[n]].pathNumber = static_cast<uint16_t>(n + 1);
        const size_t nameBytes = dirs_[order[n]].isoName.size();
        pathTableBytes_ += static_cast<uint32_t>(8 + nameBytes + nameBytes % 2);
    }
    if (order.size() > 65535) {
        *error = "too many folders";
        return false;
    }
    pathTableSectors_ = Sectors(pathTableBytes_);

    // Sectors 0 to 17 hold the system area and two descriptors, followed by both path tables. With
    // tables of one sector each, the root folder starts at 20.
    uint32_t next = 18 + 2 * pathTableSectors_;
    for (Dir& dir : dirs_) {
        dir.bytes = DirectoryBytes(dir);
        dir.extent = next;
        next += dir.bytes / kIsoSectorBytes;
    }
    // Files in the order their records appear, folder by folder.
    for (const Dir& dir : dirs_) {
        for (const Entry& e : dir.entries) {
            if (e.directory) continue;
            File& file = files_[e.index];
            file.extent = next;
            // Added in 64 bits so that an overflow shows before the value is narrowed. An empty
            // file takes no sectors, so the next file starts at the same extent.
            const uint64_t end = uint64_t{next} + Sectors(file.size);
            if (end > 0xFFFFFFFFu) {
                *error = "the image is too large";
                return false;
            }
            next = static_cast<uint32_t>(end);
        }
    }
    totalSectors_ = next;
    return true;
}

void Iso9660Image::Record(std::vector<uint8_t>& out, uint32_t extent, uint32_t bytes, bool directory,
                          const std::string& name) const {
    const size_t length = RecordBytes(name.size());
    const size_t at = out.size();
    // Growing with zeros leaves the fields not set below at zero. The pointer is taken afterwards
    // because resizing can move the buffer.
    out.resize(at + length, 0);
    uint8_t* r = &out[at];
    r[0] = static_cast<uint8_t>(length);
    Both32(r + 2, extent);
    Both32(r + 10, bytes);
    std::memcpy(r + 18, time_, 7);
    r[25] = directory ? 2 : 0;
    Both16(r + 28, 1);
    r[32] = static_cast<uint8_t>(name.size());
    std::memcpy(r + 33, name.data(), name.size());
}

std::vector<uint8_t> Iso9660Image::DirectoryExtent(const Dir& dir) const {
    std::vector<uint8_t> out;
    auto add = [&](uint32_t extent, uint32_t bytes, bool directory, const std::string& name) {
        const size_t length = RecordBytes(name.size());
        // This is zero right at a sector boundary, so a full sector is not followed by an empty
        // one.
        const size_t used = out.size() % kIsoSectorBytes;
        if (used + length > kIsoSectorBytes) out.resize(out.size() + (kIsoSectorBytes - used), 0);
        Record(out, extent, bytes, directory, name);
    };
    const Dir& parent = dirs_[dir.parent];
    add(dir.extent, dir.bytes, true, std::string(1, '\0'));
    add(parent.extent, parent.bytes, true, std::string(1, '\1'));
    for (const Entry& e : dir.entries) {
        if (e.directory)
            add(dirs_[e.index].extent, dirs_[e.index].bytes, true, e.isoName);
        else
            add(files_[e.index].extent, static_cast<uint32_t>(files_[e.index].size), false, e.isoName);
    }
    // Fills the rest of the last sector, using the size that Lay already stored in the records.
    out.resize(dir.bytes, 0);
    return out;
}

std::vector<uint8_t> Iso9660Image::PathTable(bool bigEndian) const {
    std::vector<const Dir*> byNumber(dirs_.size());
    // The tables follow the path numbers, while dirs_ is in depth-first order, so the folders are
    // rearranged first.
    for (const Dir& dir : dirs_) byNumber[dir.pathNumber - 1] = &dir;
    std::vector<uint8_t> out;
    for (const Dir* dir : byNumber) {
        const size_t at = out.size();
        out.resize(at + 8 + dir->isoName.size() + dir->isoName.size() % 2, 0);
        out[at] = static_cast<uint8_t>(dir->isoName.size());
        Put32(&out[at + 2], dir->extent, bigEndian);
        // The parent is given by its path number, not by its index in dirs_; the root names
        // itself, number 1.
        Put16(&out[at + 6], dirs_[dir->parent].pathNumber, bigEndian);
        std::memcpy(&out[at + 8], dir->isoName.data(), dir->isoName.size());
    }
    out.resize(size_t{pathTableSectors_} * kIsoSectorBytes, 0);
    return out;
}

std::vector<uint8_t> Iso9660Image::VolumeDescriptors() const {
    std::vector<uint8_t> out(2 * kIsoSectorBytes, 0);
    uint8_t* p = out.data();
    p[0] = 1;
    std::memcpy(p + 1, "CD001", 5);
    p[6] = 1;
    Text(p + 8, 32, "");
    Text(p + 40, 32, volumeId_);
    Both32(p + 80, totalSectors_);
    Both16(p + 120, 1);
    Both16(p + 124, 1);
    Both16(p + 128, static_cast<uint16_t>(kIsoSectorBytes));
    Both32(p + 132, pathTableBytes_);
    // The little-endian table starts right after the descriptors and the big-endian one follows
    // it. Write has to emit them in this order.
    Put32(p + 140, 18, false);
    Put32(p + 148, 18 + pathTableSectors_, true);
    std::vector<uint8_t> root;
    Record(root, dirs_[0].extent, dirs_[0].bytes, true, std::string(1, '\0'));
    // 34 bytes is the exact length of a record with a one-byte name.
    std::memcpy(p + 156, root.data(), 34);
    Text(p + 190, 128, "");
    Text(p + 318, 128, "");
    Text(p + 446, 128, "");
    Text(p + 574, 128, "SONORVANE MKISOFS STAND-IN");
    Text(p + 702, 37, "");
    Text(p + 739, 37, "");
    Text(p + 776, 37, "");
    char stamp[18];
    // Gives sixteen digits, the last two for hundredths of a second. The zone byte after each
    // stamp stays zero from the initial fill.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d00", time_[0] + 1900, time_[1], time_[2], time_[3],
                  time_[4], time_[5]);
    std::memcpy(p + 813, stamp, 16);
    std::memcpy(p + 830, stamp, 16);
    std::memcpy(p + 847, "0000000000000000", 16);
    std::memcpy(p + 864, stamp, 16);
    p[881] = 1;
    uint8_t* t = p + kIsoSectorBytes;
    t[0] = 255;
    std::memcpy(t + 1, "CD001", 5);
    t[6] = 1;
    return out;
}

bool Iso9660Image::Write(const ReadFileFn& read, const SinkFn& sink, const ProgressFn& progress, std::string* error) const {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    uint32_t written = 0;
    // Every piece passed in is a whole number of sectors, so the division loses nothing. Progress
    // is reported only after the sink has accepted the piece.
    auto put = [&](const std::vector<uint8_t>& bytes) {
        if (!sink(bytes.data(), bytes.size())) {
            *error = "the image could not be written";
            return false;
        }
        written += static_cast<uint32_t>(bytes.size() / kIsoSectorBytes);
        if (progress) progress(written);
        return true;
    };
    if (!put(std::vector<uint8_t>(16 * kIsoSectorBytes, 0)) || !put(VolumeDescriptors()) || !put(PathTable(false)) ||
        !put(PathTable(true)))
        return false;
    for (const Dir& dir : dirs_)
        if (!put(DirectoryExtent(dir))) return false;

    constexpr size_t kPiece = 32 * kIsoSectorBytes;
    std::vector<uint8_t> piece;
    for (const Dir& dir : dirs_) {
        for (const Entry& e : dir.entries) {
            if (e.directory) continue;
            const File& file = files_[e.index];
            const uint64_t padded = uint64_t{Sectors(file.size)} * kIsoSectorBytes;
            // A file of 70000 bytes fills 35 sectors and goes out as 65536 and 6144 bytes; the
            // second piece has 4464 bytes of content and 1680 zeros. An empty file skips the loop
            // and is never read.
            for (uint64_t offset = 0; offset < padded; offset += kPiece) {
                const size_t bytes = static_cast<size_t>(std::min<uint64_t>(kPiece, padded - offset));
                piece.assign(bytes, 0);
                const uint64_t content = offset < file.size ? std::min<uint64_t>(bytes, file.size - offset) : 0;
                if (content > 0 && !read(file.source, offset, piece.data(), static_cast<size_t>(content))) {
                    *error = "the file " + file.source + " could not be read";
                    return false;
                }
                if (!put(piece)) return false;
            }
        }
    }
    return true;
}

}  // namespace burnertools
