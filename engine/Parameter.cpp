/*
 * Turns a value source into a clamped number and carries that source through copying, a change of
 * kind and the project file. kind_ tells which concrete type source_ points to, and the two
 * accessors cast on its word alone, so whatever replaces source_ must set kind_ with it. Writing
 * picks the form by kind; reading a form that has a source switches the kind first and then fills
 * the source from the block that follows.
 */
#include "engine/Parameter.h"

#include <cmath>
#include <cstring>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/Envelope.h"
#include "engine/LayoutItemChannelSource.h"
#include "engine/LayoutItemRegistry.h"
#include "formats/CLocaleText.h"
#include "formats/ProjectFileStream.h"

double AnimatedValue::Evaluate(double t) {
    if (source_ != nullptr) value = source_->Evaluate(t);
    // Both comparisons below are false for NaN, so it would pass the clamp unchanged. As 0 it is
    // still clamped: with a minimum of 1 the result is 1.
    if (std::isnan(value)) value = 0.0;
    if (value < minimum) {
        value = minimum;
    } else if (value > maximum) {
        value = maximum;
    }
    return value;
}

Parameter::Parameter(const Parameter& other) : AnimatedValue(other) {
    if (const LayoutItemChannelSource* source = other.LayoutItemSource()) {
        source_ = std::make_unique<LayoutItemChannelSource>(*source);
        kind_ = ParameterKind::LayoutItem;
    } else if (const Envelope* envelope = other.EnvelopeSource()) {
        auto copy = std::make_unique<Envelope>(*envelope);
        // The envelope has limits of its own; they are set to the range just copied, whatever the
        // original envelope held.
        copy->minimum = minimum;
        copy->maximum = maximum;
        source_ = std::move(copy);
        kind_ = ParameterKind::Envelope;
    }
}

void Parameter::SetKind(ParameterKind kind) {
    // The current kind keeps its source, so ReadParameter then reads into the existing item or
    // envelope instead of a new one.
    if (kind == kind_) return;
    source_.reset();
    switch (kind) {
        case ParameterKind::LayoutItem:
            source_ = std::make_unique<LayoutItemChannelSource>();
            kind_ = kind;
            break;
        case ParameterKind::Envelope:
            source_ = std::make_unique<Envelope>(1, minimum, maximum, 1.0);
            kind_ = kind;
            break;
        default:
            // Constant rather than the kind asked for, so that kind_ agrees with the source, which
            // is now null.
            kind_ = ParameterKind::Constant;
            break;
    }
}

LayoutItemChannelSource* Parameter::LayoutItemSource() const {
    return kind_ == ParameterKind::LayoutItem ? static_cast<LayoutItemChannelSource*>(source_.get()) : nullptr;
}

Envelope* Parameter::EnvelopeSource() const {
    return kind_ == ParameterKind::Envelope ? static_cast<Envelope*>(source_.get()) : nullptr;
}

// ---- Project-file form ----

namespace {

// Both arguments are evaluated before the call, so a later write still runs after a failed one and
// EndBlock is always reached; only the first failure's code is kept.
int FirstFailure(int code, int next) { return code != kStreamOk ? code : next; }

int WriteLayoutItemBlock(ProjectFileStream& stream, const LayoutItemChannelSource* source) {
    int code = stream.BeginBlock();
    if (source != nullptr && source->Item() != nullptr) {
        code = FirstFailure(code, stream.WriteKeyValue("Name", source->Item()->name.Text()));
        code = FirstFailure(code, stream.WriteKeyValue("Channel", FormatInCLocale("%d", source->channel).Text()));
    }
    return FirstFailure(code, stream.EndBlock());
}

int WriteEnvelopeBlock(ProjectFileStream& stream, const Envelope* envelope) {
    int code = stream.BeginBlock();
    if (envelope != nullptr) code = FirstFailure(code, WriteEnvelope(stream, *envelope));
    return FirstFailure(code, stream.EndBlock());
}

// The "Name" and "Channel" lines of a Layout-item block. Each "Name" acquires its item in
// the current registry and the source releases the item it held, so a second "Name" line
// leaves one reference, on the last item.
void ReadLayoutItemBlock(ProjectFileStream& stream, LayoutItemChannelSource& source) {
    if (stream.BeginBlock() != kStreamOk) return;
    String keyword;
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (keyword == "Channel") {
            int32_t channel = 0;
            if (stream.ReadInt(channel) == kStreamOk) source.channel = channel;
            // Drops what is left of the line, also when no number could be read and the channel
            // stays as it was. The "Name" branch needs no such call, since ReadLine takes the
            // rest.
            stream.SkipLine();
        } else if (keyword == "Name") {
            String name;
            stream.ReadLine(name);
            if (LayoutItemRegistry* registry = CurrentLayoutItemRegistry()) source.AdoptItem(registry->AcquireByName(name));
        } else {
            stream.SkipLine();
        }
    }
}

// The form's version: the argument's leading number, or 0.
int32_t VersionOf(const char* argument) {
    int32_t version = 0;
    return ScanInCLocale(argument, "%d", &version) == 1 ? version : 0;
}

}  // namespace

int WriteParameter(ProjectFileStream& stream, const Parameter& parameter) {
    int code = kStreamOk;
    switch (parameter.Kind()) {
        case ParameterKind::LayoutItem:
            code = stream.WriteLine("LAYOUTITEM 1");
            return FirstFailure(code, WriteLayoutItemBlock(stream, parameter.LayoutItemSource()));
        case ParameterKind::Envelope:
            code = stream.WriteLine("BXENVELOPE 1");
            return FirstFailure(code, WriteEnvelopeBlock(stream, parameter.EnvelopeSource()));
        default:
            return stream.WriteLine(FormatInCLocale("C %f", parameter.value).Text());
    }
}

int ReadParameter(ProjectFileStream& stream, Parameter& parameter) {
    String line;
    const int code = stream.ReadLine(line);
    if (code != kStreamOk) return code;
    const char* text = line.Text();
    // "BXENVELOPE 1" splits at index 10 into the form and the argument "1". Without a blank the
    // whole line is the form, and the empty argument scans as version 0. The argument points into
    // line, which must stay unchanged until it is used.
    const char* blank = std::strchr(text, ' ');
    const String form = blank != nullptr ? line.Left(static_cast<int32_t>(blank - text)) : line;
    const char* argument = blank != nullptr ? blank + 1 : "";

    if (form == "C") {
        double value = 0.0;
        // Text that is no finite number leaves the old value. One outside the range is stored as
        // read and clamped by the next Evaluate.
        if (ScanInCLocale(argument, "%lf", &value) == 1 && std::isfinite(value)) parameter.value = value;
    } else if (form == "LAYOUTITEM" && VersionOf(argument) == 1) {
        parameter.SetKind(ParameterKind::LayoutItem);
        ReadLayoutItemBlock(stream, *parameter.LayoutItemSource());
    } else if (form == "BXENVELOPE" && VersionOf(argument) == 1) {
        parameter.SetKind(ParameterKind::Envelope);
        ReadEnvelope(stream, *parameter.EnvelopeSource());
    }
    return code;
}
