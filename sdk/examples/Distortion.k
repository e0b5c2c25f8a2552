// A distortion that plots its curve: what comes in runs across, and what goes out runs up.
// Shows sliders, decibels, the graph and the >> operator.

#include <brumo.h>

struct Distortion : Effect
{
    enum { soft, hard, fold };

    Control shape = Menu ("Shape", { "Soft", "Hard", "Fold" });
    Control drive = Slider ("Drive (dB)", 0, 36, 18);
    Control volume = Slider ("Level (dB)", -36, 0, -12);

    Gain before, after;

    Distortion()
    {
        addGroup ("Distortion", { shape, drive, volume });

        addPresets ({
            { "Warm", { soft, 9, -6 } },
            { "Fuzz", { hard, 36, -18 } },
            { "Metallic", { fold, 24, -15 } },
        });
    }

    signal distort (signal x)
    {
        if (shape == soft)
            return tanh (x * before);

        if (shape == hard)
            return clamp (x * before, -1, 1);

        return sin (x * before);
    }

    event update()
    {
        before = dB (drive);
        after = dB (volume);

        graph.setAxes (-1, 1, -1, 1);
        graph.plot (-1, 1, [&] (float x) { return distort (x); });
    }

    void process()
    {
        distort (in) * after >> out;
    }
};
