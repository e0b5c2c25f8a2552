// An echo: a delay line that feeds back into itself.
// Shows a group, presets, a button and printing.

#include <brumo.h>

struct Echo : Stereo::Effect
{
    Control time = Knob ("Time (s)", 0.01, 2, 0.3);
    Control feedback = Knob ("Feedback", 0, 0.95, 0.4);
    Control level = Knob ("Level", 0, 1, 0.5);
    Control pingPong = Toggle ("Ping-pong");
    Control clear = Button ("Clear");

    // The past, kept in a ring. This is two seconds of it even at 192 kHz.
    static constexpr int length = 400000;
    Stereo::signal past[length];
    int now = 0;

    // How many samples back the echo is read from.
    double delay = 0;

    Echo()
    {
        addGroup ("Delay", { time, feedback, level });

        addPresets ({
            { "Slapback", { 0.09, 0.1, 0.7, 0 } },
            { "Bounce", { 0.35, 0.6, 0.6, 1 } },
            { "Canyon", { 0.9, 0.75, 0.5, 0 } },
        });
    }

    event pressed (Control button)
    {
        if (button == clear)
        {
            for (auto& sample : past)
                sample = 0;

            print ("Cleared the echoes.");
        }
    }

    // A delay is seldom a whole number of samples, so this blends the two nearest.
    Stereo::signal samplesAgo (double distance)
    {
        int whole = distance;
        float fraction = distance - whole;

        Stereo::signal newer = past[(now - whole + length) % length];
        Stereo::signal older = past[(now - whole - 1 + length) % length];

        return newer + (older - newer) * fraction;
    }

    void process()
    {
        // A jump to a new time would click. Gliding there bends the pitch instead, like a tape.
        double wanted = min (time * sampleRate, length - 2);
        delay = delay == 0 ? wanted : delay + (wanted - delay) / (0.1 * sampleRate);

        Stereo::signal echo = samplesAgo (delay);

        if (pingPong)
            past[now] = { in.mono() + echo.right * feedback, echo.left * feedback };
        else
            past[now] = in + echo * feedback;

        now = (now + 1) % length;

        out = in + echo * level;
    }
};
