/*
 * Turns a scenario's device data into the text of cdrecord reports, and an argument list into an
 * options struct. The report functions append fixed lines and formatted fields to a string and
 * return it, leaving the printing to the caller. The parser works apart from them and only records
 * what was asked for, so the caller picks the report. Nothing is kept between calls, so the
 * functions can be called in any order.
 */
#include "outside/burner-tools/CdrecordReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace burnertools {

const char kCdrecordBanner[] = "Cdrecord-Clone 2.01.01 (i686-pc-cygwin) Copyright (C) 1995-2008 Sonorvane stand-in\n";

namespace {

// Cuts or space-fills to exactly the given width, so the quoted columns line up: "ABC" at width 8
// gets five spaces.
std::string Padded(const std::string& text, size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

// The values are passed as long long, so every conversion in the format must be an lld form.
// Arguments the format does not use are ignored, and a result over 127 characters is cut.
std::string Format(const char* format, long long a, long long b = 0, long long c = 0) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}

// The compare clamps to the string's length, so an empty or shorter profile gives false rather
// than an exception.
bool IsCdMedium(const std::string& profile) { return profile.compare(0, 3, "CD-") == 0; }

}  // namespace

std::string ScanBusReport(const RecorderScenario& scenario) {
    std::string text;
    text += "Using libscg version 'schily-0.9'.\n";
    // The ordered map lists the buses by ascending number. It holds pointers into the scenario's
    // device list, which stays unchanged during the call.
    std::map<int, std::vector<const ScenarioDevice*>> buses;
    for (const ScenarioDevice& d : scenario.devices) buses[d.bus].push_back(&d);
    for (const auto& bus : buses) {
        text += Format("scsibus%lld:\n", bus.first);
        std::map<int, const ScenarioDevice*> byTarget;
        // One device is kept per target: a later one with the same bus and target replaces the
        // earlier one, whatever its lun.
        for (const ScenarioDevice* d : bus.second) byTarget[d->target] = d;
        // A bus is in the map only once it has a device, so rbegin is valid here. Targets 0 to 7
        // are listed at least, and a device at target 9 extends the list to 9.
        const int lastTarget = std::max(7, byTarget.rbegin()->first);
        for (int target = 0; target <= lastTarget; ++target) {
            const auto found = byTarget.find(target);
            const ScenarioDevice* device = found == byTarget.end() ? nullptr : found->second;
            const int lun = device ? device->lun : 0;
            // The number before the parenthesis is bus times 100 plus target, so bus 1, target 2
            // prints "1,2,0" and then "102) ".
            text += "\t" + Format("%lld,%lld,%lld", bus.first, target, lun) + "\t" +
                    Format("%3lld) ", static_cast<long long>(bus.first) * 100 + target);
            if (device == nullptr) {
                text += "*\n";
                continue;
            }
            text += "'" + Padded(device->vendor, 8) + "' '" + Padded(device->product, 16) + "' '" +
                    Padded(device->revision, 4) + "' " + device->type + "\n";
        }
    }
    return text;
}

std::string CapabilitiesReport(const ScenarioDevice& d) {
    std::string text;
    text += "scsidev: '" + d.Address() + "'\n";
    text += Format("scsibus: %lld target: %lld lun: %lld\n", d.bus, d.target, d.lun);
    text += "Using libscg version 'schily-0.9'.\n";
    text += "Device type    : " + d.type + "\nVersion        : 5\nResponse Format: 2\n";
    text += "Vendor_info    : '" + Padded(d.vendor, 8) + "'\nIdentification : '" + Padded(d.product, 16) +
            "'\nRevision       : '" + Padded(d.revision, 4) + "'\n";
    text += "Device seems to be: Generic mmc2 DVD-R/DVD-RW.\n\nDrive capabilities, per MMC-3 page 2A:\n\n";
    text += "  Does read CD-R media\n";
    if (d.cdSpeed > 0) text += "  Does write CD-R media\n";
    text += "  Does read DVD-ROM media\n";
    if (d.dvdSpeed > 0) text += "  Does write DVD-R media\n";
    text += "  Does support Buffer-Underrun-Free recording\n\n";
    // Speeds in kB/s as the drive reports them: 176 per CD factor, 1385 per DVD factor.
    const long long kbps = d.dvdSpeed > 0 ? 1385LL * d.dvdSpeed : 176LL * d.cdSpeed;
    // The DVD speed decides the figure when there is one: DVD factor 16 gives 22160 kB/s, while a
    // CD-only drive with factor 48 gives 8448. The four speed lines below share this one figure.
    const std::string factors = Format("(CD %3lldx, DVD %2lldx)", d.cdSpeed, d.dvdSpeed);
    text += Format("  Maximum read  speed: %lld kB/s ", kbps) + factors + "\n";
    text += Format("  Current read  speed: %lld kB/s ", kbps) + factors + "\n";
    text += Format("  Maximum write speed: %lld kB/s ", kbps) + factors + "\n";
    text += Format("  Current write speed: %lld kB/s ", kbps) + factors + "\n";
    text += "  Rotational control selected: CLV/PCAV\n  Buffer size in KB: 2048\n";
    if (IsCdMedium(d.current) && d.leadOut > 0) {
        text += "\nATIP info from disk:\n  Indicated writing power: 5\n  Is not unrestricted\n";
        text += "  ATIP start of lead in:  -11634 (97:26/66)\n";
        // Disc time starts 150 frames (two seconds) before sector 0, at 75 frames per second. A
        // lead-out of 359846 becomes 359996 frames and prints as 79:59/71.
        const long long frames = d.leadOut + 150;
        text += Format("  ATIP start of lead out: %lld (%02lld:", d.leadOut, frames / (60 * 75)) +
                Format("%02lld/%02lld)\n", (frames / 75) % 60, frames % 75);
    }
    text += "\nSupported profiles according to MMC-4 feature 0x0000:\n";
    text += "  Current: " + d.current + "\n";
    for (const std::string& profile : d.profiles)
        text += "  Profile: " + profile + (profile == d.current ? " (current)\n" : " \n");
    text += "\nFeatures according to MMC-4 feature 0x0000:\n";
    text += "  Feature: 'Profile List' (current) (persistent)\n  Feature: 'Core' (current) (persistent)\n";
    return text;
}

std::string MediumReport(const ScenarioDevice& d) {
    std::string text;
    text += "scsidev: '" + d.Address() + "'\n";
    text += Format("scsibus: %lld target: %lld lun: %lld\n", d.bus, d.target, d.lun);
    text += "Using libscg version 'schily-0.9'.\n";
    // This has to come before the CD test, which would otherwise report a missing disc as a DVD.
    if (d.current == "none") {
        text += "cdrecord: No disk / Wrong disk!\n";
        return text;
    }
    const bool cd = IsCdMedium(d.current);
    text += std::string("Mounted media class:      ") + (cd ? "CD" : "DVD") + "\n";
    text += "Mounted media type:       " + d.current + "\n";
    text += "Disk Is not erasable\ndata type:                standard\n";
    text += "disk status:              " + d.diskStatus + "\n";
    // Only the status "empty" gives an empty session; any other status is reported as complete.
    text += "session status:           " + std::string(d.diskStatus == "empty" ? "empty" : "complete") + "\n";
    text += "first track:              1\nnumber of sessions:       1\n";
    return text;
}

// Both counts are rounded down to whole units of 1048576 bytes, so 5000000 of 10000000 bytes shows
// as 4 of 9.
std::string WriteProgressLine(uint64_t writtenBytes, uint64_t totalBytes) {
    const long long mib = 1024 * 1024;
    return Format("Track 01: %4lld of %4lld MB written.\r", static_cast<long long>(writtenBytes) / mib,
                  static_cast<long long>(totalBytes) / mib);
}

// Goes through the arguments once, so a repeated option overwrites the earlier value. Arguments it
// does not know are collected in order instead of failing. A speed that is not a number becomes 0,
// the same as the default.
CdrecordOptions ParseCdrecordOptions(const std::vector<std::string>& arguments) {
    CdrecordOptions o;
    // Writes the output only when the prefix matches, so the chain below can try one prefix after
    // another on the same variable.
    auto value = [](const std::string& argument, const char* prefix, std::string* out) {
        const std::string p = prefix;
        if (argument.compare(0, p.size(), p) != 0) return false;
        *out = argument.substr(p.size());
        return true;
    };
    for (const std::string& a : arguments) {
        std::string v;
        if (a == "-scanbus") o.scanBus = true;
        else if (a == "-prcap") o.printCapabilities = true;
        else if (a == "-minfo") o.mediumInfo = true;
        else if (a == "-eject") o.eject = true;
        else if (a == "-dao" || a == "-sao") o.dao = true;
        else if (a == "-silent" || a == "-v" || a == "-s") continue;
        else if (a == "-") o.trackFromStdin = true;
        else if (value(a, "dev=", &v)) o.device = v;
        else if (value(a, "speed=", &v)) o.speed = std::atoi(v.c_str());
        else if (value(a, "gracetime=", &v) || value(a, "driveropts=", &v)) continue;
        else if (value(a, "-tsize=", &v) || value(a, "tsize=", &v)) {
            char* end = nullptr;
            // The end pointer tells whether digits were read and what follows them. "1000s" gives
            // 1000 sectors and "4097" gives 3, since a started sector counts in full. Text without
            // digits or a negative number gives -1, as if the size had not been given.
            const long long n = std::strtoll(v.c_str(), &end, 10);
            // A size in sectors ends in "s"; a plain number counts bytes.
            o.trackSectors = (end != v.c_str() && n >= 0) ? (*end == 's' ? n : n / 2048 + (n % 2048 != 0 ? 1 : 0)) : -1;
        } else o.unknown.push_back(a);
    }
    return o;
}

}  // namespace burnertools
