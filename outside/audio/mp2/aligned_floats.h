// A zeroed float array whose first element sits on a 16-byte boundary. The
// 32-bit Windows heap aligns to 8 bytes only, even for alignas(16) types, and
// vector loads that straddle a cache line cost extra.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio::mp2 {

class AlignedFloats {
public:
    explicit AlignedFloats(size_t n = 0) { resize(n); }
    AlignedFloats(const AlignedFloats& other) : AlignedFloats(other.size_) {
        for (size_t i = 0; i < size_; ++i) data_[i] = other.data_[i];
    }
    AlignedFloats& operator=(const AlignedFloats& other) {
        if (this != &other) {
            resize(other.size_);
            for (size_t i = 0; i < size_; ++i) data_[i] = other.data_[i];
        }
        return *this;
    }

    // Discards the contents: all n values are 0 afterwards.
    void resize(size_t n) {
        storage_.assign(n + 3, 0.0f);
        const uintptr_t address = reinterpret_cast<uintptr_t>(storage_.data());
        data_ = storage_.data() + ((16 - address % 16) % 16) / sizeof(float);
        size_ = n;
    }
    float* data() { return data_; }
    const float* data() const { return data_; }
    size_t size() const { return size_; }
    float& operator[](size_t i) { return data_[i]; }
    const float& operator[](size_t i) const { return data_[i]; }
    float* begin() { return data_; }
    float* end() { return data_ + size_; }
    const float* begin() const { return data_; }
    const float* end() const { return data_ + size_; }

private:
    std::vector<float> storage_;
    float* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace audio::mp2
