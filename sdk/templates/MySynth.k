#include <brumo.h>

// A sine wave that plays one note at a time.
struct MySynth : Synth
{
    Control gain = Knob ("Gain", 0, 1, 0.5);

    Pitch note;
    Frequency frequency;
    Phase phase;
    Amplitude target, level;

    event noteOn (Pitch pitch, Velocity velocity)
    {
        note = pitch;
        frequency = pitch;
        target = velocity;
    }

    event noteOff (Pitch pitch)
    {
        if (pitch == note)
            target = 0;
    }

    // Called for every sample: set `out`.
    void process()
    {
        // Gliding to the new level over about 5 ms keeps a note from clicking.
        level += (target - level) / (0.005 * sampleRate);

        out = sin (phase) * level * gain;
        phase.advance (frequency);
    }
};
