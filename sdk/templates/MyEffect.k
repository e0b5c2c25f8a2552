#include <brumo.h>

struct MyEffect : Effect
{
    // A name, the lowest and the highest value, and where it starts.
    Control gain = Knob ("Gain", 0, 1, 0.5);

    // Called for every sample: read `in`, and set `out`.
    void process()
    {
        out = in * gain;
    }
};
