#include "mp2/bit_allocation.h"

#include <algorithm>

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

int StepCost(const AllocTable& t, const Unit& u) {
    return SampleBits(t, u.sb, u.value + 1) - SampleBits(t, u.sb, u.value) + (u.value == 0 ? u.scfBits : 0);
}

}  // namespace

int SampleBits(const AllocTable& table, int sb, int value) {
    if (value == 0) return 0;
    const QuantClass& q = kQuantClasses[table.classOf[sb][value - 1]];
    return q.grouped ? kGranules * q.codeBits : kGranules * 3 * q.codeBits;
}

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

    // Until every subband's noise is masked: the lowest mask-to-noise ratio first.
    int used = 0;
    for (;;) {
        int best = -1;
        float bestMnr = 0.0f;
        for (int i = 0; i < n; ++i) {
            if (mnr[i] < bestMnr) {
                bestMnr = mnr[i];
                best = i;
            }
        }
        if (best < 0) break;
        Unit& u = units[best];
        const int cost = StepCost(t, u);
        if (used + cost > bitsAvailable) {
            mnr[best] = 1e30f;  // cannot grow any more
            continue;
        }
        used += cost;
        u.value += 1;
        mnr[best] = u.value < u.maxValue ? SnrOf(t, u.sb, u.value) - u.smr : 1e30f;
    }

    // Then the largest reduction of noise energy per bit; a unit's gain only
    // changes when the unit itself grows.
    float gain[2 * kSubbands];
    auto gainOf = [&](const Unit& u) {
        if (u.value >= u.maxValue || u.energy <= 0.0f) return -1.0f;
        return (NoiseEnergy(t, u, u.value) - NoiseEnergy(t, u, u.value + 1)) / static_cast<float>(StepCost(t, u));
    };
    for (int i = 0; i < n; ++i) gain[i] = gainOf(units[i]);
    for (;;) {
        int best = -1;
        float bestGain = 0.0f;
        for (int i = 0; i < n; ++i) {
            if (gain[i] > bestGain) {
                bestGain = gain[i];
                best = i;
            }
        }
        if (best < 0) break;
        Unit& u = units[best];
        const int cost = StepCost(t, u);
        if (used + cost > bitsAvailable) {
            gain[best] = -1.0f;  // does not fit any more
            continue;
        }
        used += cost;
        u.value += 1;
        gain[best] = gainOf(u);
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
