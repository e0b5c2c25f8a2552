// A resonant filter that plots its frequency response.
// Shows a menu, the graph, and working things out in update().

#include <brumo.h>

struct Filter : Effect
{
    enum { lowPass, bandPass, highPass };

    Control type = Menu ("Type", { "Low", "Band", "High" });
    Control cutoff = Knob ("Cutoff (Hz)", 20, 8000, 1000);
    Control resonance = Knob ("Resonance", 0.5, 8, 0.707);

    // A state-variable filter is two integrators in a loop. These are their memories.
    signal first, second;

    param speed, damping;

    // Where a frequency lies for this filter: 0 at 0 Hz, and infinity at half the sample rate.
    float warp (Frequency frequency)
    {
        return tan (pi * min (frequency / sampleRate, 0.49));
    }

    // What the filter does to a sine wave of this frequency.
    dB response (Frequency frequency)
    {
        float ratio = warp (frequency) / speed;
        float low = 1 / sqrt (sqr (1 - ratio * ratio) + sqr (ratio * damping));
        float levels[] = { low, low * ratio * damping, low * ratio * ratio };

        return Amplitude (levels[int (type)]);
    }

    // Called whenever a control has moved, which is far less often than process() is.
    event update()
    {
        speed = warp (cutoff);
        damping = 1 / resonance;

        // Hertz across, decibels up.
        graph.setAxes (0, 10000, -40, 20);
        graph.plot (0, 10000, [&] (float hertz) { return max (response (hertz).value, -40); });
    }

    void process()
    {
        signal high = (in - (damping + speed) * first - second) / (1 + speed * (damping + speed));
        signal band = first + speed * high;
        signal low = second + speed * band;

        first = band + speed * high;
        second = low + speed * band;

        if (type == lowPass)
            out = low;
        else if (type == bandPass)
            out = band * damping;
        else
            out = high;
    }
};
