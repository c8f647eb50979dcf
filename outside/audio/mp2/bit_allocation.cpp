#include "mp2/bit_allocation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace audio::mp2 {

namespace {

struct Unit {
    int sb;
    bool shared;      // both channels' scale factors, one set of samples
    int ch;           // when not shared
    float smr;
    float energy;     // of the samples
    float scfPower;   // quantisation noise scales with it
    int scfBits;      // paid once the unit gets any allocation
    int value = 0;
    int maxValue;
};

int MaxValue(const AllocTable& t, int sb) {
    int v = (1 << t.allocBits[sb]) - 1;
    while (v > 0 && t.classOf[sb][v - 1] < 0) --v;
    return v;
}

float SnrOf(const AllocTable& t, int sb, int value) {
    return value == 0 ? 0.0f : kQuantClasses[t.classOf[sb][value - 1]].snrDb;
}

int BuildUnits(const AllocationRequest& r, Unit* units) {
    const AllocTable& t = *r.table;
    int n = 0;
    for (int sb = 0; sb < t.sbLimit; ++sb) {
        if (sb < r.bound || r.channels == 1) {
            for (int ch = 0; ch < r.channels; ++ch)
                units[n++] = Unit{sb, false, ch, r.smr[ch][sb], r.energy[ch][sb], r.scfPower[ch][sb],
                                  ScaleFactorBits(r.scfsi[ch][sb]), 0, MaxValue(t, sb)};
        } else {
            units[n++] = Unit{sb, true, 0, std::max(r.smr[0][sb], r.smr[1][sb]), r.energy[0][sb] + r.energy[1][sb],
                              r.scfPower[0][sb] + r.scfPower[1][sb],
                              ScaleFactorBits(r.scfsi[0][sb]) + ScaleFactorBits(r.scfsi[1][sb]), 0, MaxValue(t, sb)};
        }
    }
    return n;
}

// Quantisation noise energy of a unit: twelve samples per part with a step of
// 2 scf / steps each (uniform noise, step^2 / 12 per sample); all of the
// signal when nothing is sent.
float NoiseEnergy(const AllocTable& t, const Unit& u, int value) {
    if (value == 0) return u.energy;
    const float steps = static_cast<float>(kQuantClasses[t.classOf[u.sb][value - 1]].steps);
    return 4.0f * u.scfPower / (steps * steps);
}

inline int SampleBitsOf(const AllocTable& table, int sb, int value) {
    if (value == 0) return 0;
    const QuantClass& q = kQuantClasses[table.classOf[sb][value - 1]];
    return q.grouped ? kGranules * q.codeBits : kGranules * 3 * q.codeBits;
}

inline int StepCost(const AllocTable& t, const Unit& u) {
    return SampleBitsOf(t, u.sb, u.value + 1) - SampleBitsOf(t, u.sb, u.value) + (u.value == 0 ? u.scfBits : 0);
}

// Which of up to 2 * kSubbands units has the highest priority, the first of
// equal ones; a priority that is not above 0 (or NaN) is out of the running.
// A tree of winners: changing one priority costs six matches instead of a
// scan over all of them. Positive floats order as their bit patterns do, so
// the matches compare integers, which selects without branches.
class Tournament {
public:
    static constexpr int kLeaves = 2 * kSubbands;
    Tournament(const float* priorities, int n) { reset(priorities, n); }
    void reset(const float* priorities, int n) {
        for (int i = 0; i < kLeaves; ++i) {
            key_[kLeaves + i] = i < n ? Key(priorities[i]) : 0;
            index_[kLeaves + i] = i;
        }
        for (int k = kLeaves - 1; k >= 1; --k) {
            const bool right = key_[2 * k + 1] > key_[2 * k];
            key_[k] = key_[2 * k + right];
            index_[k] = index_[2 * k + right];
        }
    }
    bool any() const { return key_[1] > 0; }
    int best() const { return index_[1]; }
    void set(int i, float priority) {
        int k = kLeaves + i;
        int32_t key = Key(priority);
        int winner = i;
        key_[k] = key;
        for (; k > 1; k >>= 1) {
            // The sibling wins when it is higher, or as high and on the left.
            const int sibling = k ^ 1;
            const int32_t other = key_[sibling];
            const bool sib = (k & 1) ? other >= key : other > key;
            key = sib ? other : key;
            winner = sib ? index_[sibling] : winner;
            key_[k >> 1] = key;
            index_[k >> 1] = winner;
        }
    }

private:
    static int32_t Key(float priority) {
        if (!(priority > 0.0f)) return 0;
        int32_t bits;
        std::memcpy(&bits, &priority, sizeof bits);
        return bits;
    }

    int32_t key_[2 * kLeaves];
    int index_[2 * kLeaves];
};

// When a step does not fit, neither will any other step that costs more than
// the bits left, now or later (a unit's cost changes only when it grows):
// those units leave at once rather than one failed step each.
void DropStepsAbove(const AllocTable& t, const Unit* units, int n, int bitsLeft, float* priority) {
    for (int i = 0; i < n; ++i)
        if (priority[i] > 0.0f && StepCost(t, units[i]) > bitsLeft) priority[i] = 0.0f;
}

}  // namespace

int SampleBits(const AllocTable& table, int sb, int value) { return SampleBitsOf(table, sb, value); }

int ScaleFactorBits(int scfsi) {
    static const int kCount[4] = {3, 2, 1, 2};
    return 2 + 6 * kCount[scfsi & 3];
}

int AllocationFieldBits(const AllocationRequest& r) {
    const AllocTable& t = *r.table;
    int bits = 0;
    for (int sb = 0; sb < t.sbLimit; ++sb) bits += t.allocBits[sb] * (sb < r.bound ? r.channels : 1);
    return bits;
}

int BitsForNoAudibleNoise(const AllocationRequest& r) {
    const AllocTable& t = *r.table;
    Unit units[2 * kSubbands];
    const int n = BuildUnits(r, units);
    int bits = 0;
    for (int i = 0; i < n; ++i) {
        Unit& u = units[i];
        int v = 0;
        while (v < u.maxValue && SnrOf(t, u.sb, v) < u.smr) ++v;
        if (v > 0) bits += u.scfBits + SampleBits(t, u.sb, v);
    }
    return bits;
}

int AllocateBits(const AllocationRequest& r, int bitsAvailable, int alloc[2][kSubbands]) {
    const AllocTable& t = *r.table;
    Unit units[2 * kSubbands];
    const int n = BuildUnits(r, units);
    float mnr[2 * kSubbands];
    for (int i = 0; i < n; ++i) mnr[i] = units[i].maxValue > 0 ? -units[i].smr : 1e30f;

    // Until every subband's noise is masked: the lowest mask-to-noise ratio
    // (the highest priority -mnr) first.
    int used = 0;
    float priority[2 * kSubbands];
    for (int i = 0; i < n; ++i) priority[i] = units[i].maxValue > 0 ? units[i].smr : 0.0f;
    Tournament lowestMnr(priority, n);
    while (lowestMnr.any()) {
        const int best = lowestMnr.best();
        Unit& u = units[best];
        const int cost = StepCost(t, u);
        if (used + cost > bitsAvailable) {
            priority[best] = 0.0f;  // cannot grow any more
            DropStepsAbove(t, units, n, bitsAvailable - used, priority);
            lowestMnr.reset(priority, n);
            continue;
        }
        used += cost;
        u.value += 1;
        priority[best] = u.value < u.maxValue ? u.smr - SnrOf(t, u.sb, u.value) : 0.0f;
        lowestMnr.set(best, priority[best]);
    }

    // Then the largest reduction of noise energy per bit; a unit's gain only
    // changes when the unit itself grows.
    auto gainOf = [&](const Unit& u) {
        if (u.value >= u.maxValue || u.energy <= 0.0f) return -1.0f;
        return (NoiseEnergy(t, u, u.value) - NoiseEnergy(t, u, u.value + 1)) / static_cast<float>(StepCost(t, u));
    };
    for (int i = 0; i < n; ++i) priority[i] = gainOf(units[i]);
    Tournament highestGain(priority, n);
    while (highestGain.any()) {
        const int best = highestGain.best();
        Unit& u = units[best];
        const int cost = StepCost(t, u);
        if (used + cost > bitsAvailable) {
            priority[best] = 0.0f;  // does not fit any more
            DropStepsAbove(t, units, n, bitsAvailable - used, priority);
            highestGain.reset(priority, n);
            continue;
        }
        used += cost;
        u.value += 1;
        priority[best] = gainOf(u);
        highestGain.set(best, priority[best]);
    }

    for (int ch = 0; ch < 2; ++ch)
        for (int sb = 0; sb < kSubbands; ++sb) alloc[ch][sb] = 0;
    for (int i = 0; i < n; ++i) {
        const Unit& u = units[i];
        if (u.shared) {
            alloc[0][u.sb] = alloc[1][u.sb] = u.value;
        } else {
            alloc[u.ch][u.sb] = u.value;
        }
    }
    return used;
}

}  // namespace audio::mp2
