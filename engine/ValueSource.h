#pragma once

// Where an animated value comes from: anything that yields a number for a time. The
// Parameter that holds a source owns it.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    // The value at time t (seconds).
    virtual double Evaluate(double t) = 0;
};
