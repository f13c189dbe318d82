// The envelope editor drawn whole (grid, curve, key marks) on the host stand-in's headless
// panel, for envelopes of 10 to 1,000 keys and editors 400 to 1,600 pixels wide; beside it
// the curve's evaluations alone, once with the segment cursor the editor carries and once
// searching every column's segment from the first key.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <memory>

#include "document/EnvelopeEditor.h"
#include "engine/Envelope.h"
#include "host/Host.h"
#include "tests/host/QuietHost.h"
#include "ui/Panel.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr int32_t kHeight = 400;
constexpr double kFps = 30.0;

// Keys a frame apart on a slow wave, so that the drawn curve stays a line of about one pixel
// per column whatever the count and the lines drawn do not hide the evaluations' cost.
void FillKeys(Envelope& envelope, int64_t keys) {
    for (int64_t i = 0; i < keys; ++i) {
        auto key = std::make_unique<EnvelopeKey>(1);
        key->time = static_cast<double>(i) / kFps;
        key->values[0] = 100.0 * std::sin(6.283 * static_cast<double>(i) / static_cast<double>(keys));
        envelope.InsertKey(std::move(key));
    }
}

// An editor of the width in a panel, bound to an envelope of the keys and fitted to them.
struct EditorScene {
    EditorScene(int32_t width, int64_t keys) : envelope(1, -1000.0, 1000.0, 1.0) {
        host = std::make_unique<Host>(QuietHost());
        ToolkitServices::SetLookup(host->Lookup());
        panel = std::make_unique<Panel>();
        panel->SetRect({0, width - 1, 0, kHeight - 1});
        panel->Open();
        panel->HandleHostEvents(kPanelHandleNoWait);
        editor = new EnvelopeEditor(panel.get(), kFps);
        editor->SetRect({0, width - 1, 0, kHeight - 1});
        FillKeys(envelope, keys);
        editor->SetEnvelope(&envelope);
        DispatchPostedMessages(PostedDelivery::All);
    }
    ~EditorScene() {
        panel.reset();
        ClearPostedMessages();
        ToolkitServices::SetLookup(nullptr);
    }

    std::unique_ptr<Host> host;
    std::unique_ptr<Panel> panel;
    EnvelopeEditor* editor = nullptr;  // the panel's child
    Envelope envelope;
};

void BM_DrawEditor(benchmark::State& state) {
    EditorScene scene(static_cast<int32_t>(state.range(0)), state.range(1));
    for (auto _ : state) scene.editor->Draw();
    state.SetLabel("width " + std::to_string(state.range(0)) + ", keys " + std::to_string(state.range(1)));
}

// One evaluation per column over every key's span, as the editor's curve does.
template <bool kCursor>
void BM_CurveColumns(benchmark::State& state) {
    const auto width = static_cast<int32_t>(state.range(0));
    Envelope envelope(1, -1000.0, 1000.0, 1.0);
    FillKeys(envelope, state.range(1));
    const double span = envelope.Keys().back()->time;
    for (auto _ : state) {
        size_t segment = 0;
        double sum = 0.0;
        for (int32_t c = 0; c < width; ++c) {
            const double t = span * c / width;
            sum += kCursor ? envelope.Evaluate(t, segment) : envelope.Evaluate(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * width);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t width : {400, 800, 1600})
        for (int64_t keys : {10, 100, 1000}) b->Args({width, keys});
}

BENCHMARK(BM_DrawEditor)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveColumns<true>)->Name("BM_CurveWithCursor")->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveColumns<false>)->Name("BM_CurveSearchingFromTheFirstKey")->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
