// Feeds arbitrary bytes to the envelope file reader as the editors use it: a one-channel
// envelope, and a colour envelope followed by its alpha envelope from the same file. Every
// envelope that reads is then evaluated around and beyond its keys with every end
// behaviour; a NaN result or a value outside the range stops the run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/Envelope.h"
#include "fuzz/FuzzInput.h"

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

// Each call reads from the start of the input.
void LoadFrom(const uint8_t* data, size_t size, std::vector<Envelope*> envelopes) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return;
    for (Envelope* envelope : envelopes)
        if (envelope->Load(input.File()) == EnvelopeFileStatus::kOk && envelope->minimum <= envelope->maximum)
            EvaluateEverywhere(*envelope);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Envelope single(1, -1e6, 1e6, 1.0);
    LoadFrom(data, size, {&single});
    Envelope colour(3, 0.0, 255.0, 1.0);
    Envelope alpha(1, 0.0, 255.0, 1.0);
    LoadFrom(data, size, {&colour, &alpha});
    return 0;
}
