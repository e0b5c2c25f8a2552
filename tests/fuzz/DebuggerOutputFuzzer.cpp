// What lldb prints, mixed with whatever the effect prints, through to the console's pane and the editor's stop line.

#include "fuzz/Target.h"
#include "support/Pixels.h"
#include "toolchain/DebuggerOutput.h"
#include "workbench/console/ConsoleOutput.h"
#include "workbench/editor/Editor.h"

namespace ateliq::fuzz
{
namespace
{

using Report = Code::DebuggerOutput::Report;

std::vector<Report> readInPieces (std::string_view bytes, size_t pieceSize)
{
    // Both objects live through all the pieces, as a character or a line may begin in one piece
    // and end in the next.
    Code::Utf8Decoder decoder;
    Code::DebuggerOutput reader;
    std::vector<Report> reports;

    // With no bytes the loop never runs, so a piece size of 0 does no harm then. Otherwise it has
    // to be at least 1.
    for (size_t start = 0; start < bytes.size(); start += pieceSize)
        for (const auto& report : reader.read (decoder.decode (bytes.substr (start, pieceSize))))
            reports.push_back (report);

    return reports;
}

class DebuggerOutputs final : public Target
{
public:
    DebuggerOutputs()
    {
        editor.setSize (100, 40);
        pane.setSize (100, 40);
    }

private:
    std::vector<std::string> makeSeeds() override
    {
        return { "(lldb) process launch\nProcess 42 launched: 'x'\nDebugging: /a.dylib\nBreakpoint 3: where = a`f\n",
                 "(lldb) process launch\nerror: no\nProcess 42 exited with status = 9\n",
                 "Process 42 stopped\n* thread #1, stop reason = breakpoint 1.1\n  frame #0: a`f(x=1) at A.k:12:5\n",
                 "Process 42 stopped\n* stop reason = signal SIGSEGV\nCalled from f() at Zo\xc3\xab.k:9999999 [opt]\n",
                 "(lldb) thread continue\r\nProcess 42 resuming\r\n" };
    }

    void run (std::string_view bytes) override
    {
        const auto reports = readInPieces (bytes, bytes.size());
        // The pieces have 1 to 61 bytes, depending on the input's length: 130 bytes are cut into
        // nines, and 61 bytes are read one at a time.
        require (readInPieces (bytes, 1 + bytes.size() % 61) == reports, "it makes no difference where text is cut");

        for (const auto& report : reports)
        {
            // Only these reports are passed to the editor, which has to draw any file and line
            // that the text names.
            if (report.kind == Report::Kind::located)
            {
                editor.setLocation (report.location);
                test::picture (editor);
            }
        }

        // The pane outlives the run, so it is emptied to keep one input from affecting the next.
        pane.clear();
        // A new decoder for the same reason: half a character may be left over at the end.
        pane.add (Code::Utf8Decoder().decode (bytes));
        test::picture (pane);
    }

    Code::Project project { IPlugin::Type::effect };
    // Refers to the project, which must be declared first.
    Code::Editor editor { project.sourcesInUse().back(), project, nullptr };
    Code::ConsoleOutput pane;
};

} // namespace

std::unique_ptr<Target> makeTarget()
{
    return std::make_unique<DebuggerOutputs>();
}

} // namespace ateliq::fuzz
