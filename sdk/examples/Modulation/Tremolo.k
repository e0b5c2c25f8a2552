// A tremolo: a slow wave turns the volume up and down.
// Shows a phase, a wheel, and the debug signal, which the Scope draws beside the output.

#include <brumo.h>

struct Tremolo : Stereo::Effect
{
    enum { sine, square };

    Control rate = Knob ("Rate (Hz)", 0.1, 20, 5);
    Control depth = Knob ("Depth", 0, 1, 0.7);
    Control shape = Menu ("Shape", { "Sine", "Square" });

    // Turn this to hurry or to drag. It springs back when you let go.
    Control rush = Wheel ("Rush", 0, 2, 1);

    Phase phase;

    Tremolo()
    {
        addGroup ("Wave", { rate, depth, shape });
    }

    void process()
    {
        signal wave = sin (phase);
        phase.advance (rate * rush);

        // A true square would click, so this one has rounded corners.
        if (shape == square)
            wave = tanh (8 * wave);

        // The wave swings from -1 to 1, and the volume from 1 - depth to 1.
        signal volume = 1 - depth * (1 - wave) / 2;

        out = in * volume;
        debug = volume;
    }
};
