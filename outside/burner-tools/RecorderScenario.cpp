#include "outside/burner-tools/RecorderScenario.h"

#include <cstdlib>
#include <sstream>

namespace burnertools {

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

long Number(const std::string& text, long low, long high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    return value < low ? low : value > high ? high : value;
}

// "b,t,l" into three numbers; false unless all three are there.
bool ParseAddress(const std::string& text, int* bus, int* target, int* lun) {
    int values[3] = {0, 0, 0};
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t comma = i < 2 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        const std::string part = Trim(text.substr(from, comma - from));
        // Host adapters, targets and luns are numbered below 256.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 3) return false;
        values[i] = static_cast<int>(Number(part, 0, 255));
        from = comma + 1;
    }
    *bus = values[0];
    *target = values[1];
    *lun = values[2];
    return true;
}

std::vector<std::string> List(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        item = Trim(item);
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

void SetDeviceKey(ScenarioDevice& d, const std::string& key, const std::string& value) {
    if (key == "vendor") d.vendor = value;
    else if (key == "product") d.product = value;
    else if (key == "revision") d.revision = value;
    else if (key == "type") d.type = value;
    else if (key == "cd-speed") d.cdSpeed = static_cast<int>(Number(value, 0, 999));
    else if (key == "dvd-speed") d.dvdSpeed = static_cast<int>(Number(value, 0, 999));
    else if (key == "profiles") d.profiles = List(value);
    else if (key == "current") d.current = value;
    else if (key == "disk-status") d.diskStatus = value;
    else if (key == "lead-out") d.leadOut = Number(value, 0, 99999999);
    else if (key == "write") d.writeFails = value == "fail";
    else if (key == "fail-text") d.failText = value;
    else if (key == "write-delay-ms") d.writeDelayMs = static_cast<int>(Number(value, 0, 10000));
    else if (key == "save-image") d.saveImage = value;
}

}  // namespace

std::string ScenarioDevice::Address() const {
    return std::to_string(bus) + "," + std::to_string(target) + "," + std::to_string(lun);
}

const ScenarioDevice* RecorderScenario::Find(const std::string& address) const {
    for (const ScenarioDevice& d : devices)
        if (d.Address() == address) return &d;
    return nullptr;
}

RecorderScenario ParseRecorderScenario(const std::string& text) {
    RecorderScenario scenario;
    enum { kNone, kGeneral, kDevice } section = kNone;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string head = Trim(line.substr(1, line.size() - 2));
            section = kNone;
            if (head == "general") {
                section = kGeneral;
            } else if (head.compare(0, 7, "device ") == 0) {
                ScenarioDevice device;
                if (ParseAddress(head.substr(7), &device.bus, &device.target, &device.lun) && scenario.devices.size() < 64) {
                    scenario.devices.push_back(device);
                    section = kDevice;
                }
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (section == kDevice) {
            SetDeviceKey(scenario.devices.back(), key, value);
        } else if (section == kGeneral) {
            if (key == "log") scenario.log = value;
            else if (key == "start-delay-ms") scenario.startDelayMs = static_cast<int>(Number(value, 0, 60000));
        }
    }
    return scenario;
}

}  // namespace burnertools
