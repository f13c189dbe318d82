// Feeds arbitrary bytes to the envelope file reader as the editors use it: a one-channel
// envelope, and a colour envelope followed by its alpha envelope from the same file. Every
// envelope that reads is then evaluated around and beyond its keys with every end
// behaviour; a NaN result or a value outside the range stops the run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Envelope.h"

namespace {

void EvaluateEverywhere(Envelope& envelope) {
    const double times[] = {-1e300, -1.0, 0.0, 0.37, 1.0, 2.5, 1e9, 1e300};
    for (int behaviour = 0; behaviour <= 4; ++behaviour) {
        envelope.endBehavior = static_cast<EnvelopeEndBehavior>(behaviour);
        for (double t : times) {
            const double value = envelope.Evaluate(t);
            if (std::isnan(value) || value < envelope.minimum || value > envelope.maximum) std::abort();
        }
    }
}

void LoadFrom(std::vector<uint8_t>& bytes, std::vector<Envelope*> envelopes) {
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (file == nullptr) return;
    for (Envelope* envelope : envelopes)
        if (envelope->Load(file) == EnvelopeFileStatus::kOk && envelope->minimum <= envelope->maximum)
            EvaluateEverywhere(*envelope);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data, data + size);
    Envelope single(1, -1e6, 1e6, 1.0);
    LoadFrom(bytes, {&single});
    Envelope colour(3, 0.0, 255.0, 1.0);
    Envelope alpha(1, 0.0, 255.0, 1.0);
    LoadFrom(bytes, {&colour, &alpha});
    return 0;
}
