#pragma once

class ParticleBuffer;
class String;

// Writes the effect object of a particle group by its effect-object type: points, segments,
// polygons of its first source object or copies of all its sources, each with the particle
// object files the companion replays it with, at "<base name>" made absolute against the
// content folder, with the surface `surfaceName` and the shader "Zandrel". The writers'
// messages and the outcome are shown in the report dialog; an empty base name gets an error
// box and writes nothing. kObjectWriteOk or kObjectWriteFailed.
int CreateEffectObject(const ParticleBuffer& group, const String& surfaceName);
