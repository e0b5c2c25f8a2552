// What "plugin load" adds to lldb: the command that hands a frame's variables to the editor.

#include "engine/debug/Protocol.h"
#include "engine/debug/State.h"
#include "platform/SharedBlock.h"
#include "programs/lldb/Variable.h"
#include "programs/lldb/VariableWriter.h"

#include <lldb/API/LLDB.h>

#include <cstdlib>

#include <unistd.h>

namespace ateliq::Debug
{
namespace
{

std::string environmentVariable (const char* name)
{
    return orEmpty (std::getenv (name));
}

/// Whether the editor has a tab for this file.
bool isProjectSource (const lldb::SBFileSpec& file)
{
    return environmentVariable (sourcesVariable).find ("/" + orEmpty (file.GetFilename()) + "/") != std::string::npos;
}

/// A crash or a step may end up in a library. What the user wants to see is the line of theirs that led there.
lldb::SBFrame selectProjectFrame (lldb::SBThread thread, lldb::SBCommandReturnObject& answer)
{
    constexpr std::uint32_t maxFramesSearched = 200;
    const auto selected = thread.GetSelectedFrame().GetFrameID();

    for (auto index = selected; index - selected < maxFramesSearched; ++index)
    {
        const auto frame = thread.GetFrameAtIndex (index);
        const auto place = frame.GetLineEntry();

        if (! isProjectSource (place.GetFileSpec()))
            continue;

        if (index != selected)
            answer.Printf ("%s%s at %s:%u:%u\n", callerPrefix, orEmpty (frame.GetFunctionName()).c_str(),
                           place.GetFileSpec().GetFilename(), place.GetLine(), place.GetColumn());

        return thread.SetSelectedFrame (index);
    }

    return thread.GetSelectedFrame();
}

/// Leaves out the globals of the headers, and the locals further down, which hold nothing but rubbish yet.
bool isWorthShowing (lldb::SBValue& value, const lldb::SBFrame& frame)
{
    const auto declaration = value.GetDeclaration();

    if (value.GetValueType() == lldb::eValueTypeVariableArgument)
        return true;

    if (value.GetValueType() == lldb::eValueTypeVariableLocal)
        return declaration.GetLine() <= frame.GetLineEntry().GetLine()
               && ! orEmpty (value.GetName()).starts_with ("__");

    return isProjectSource (declaration.GetFileSpec());
}

class DumpCommand final : public lldb::SBCommandPluginInterface
{
public:
    DumpCommand() { block.open (environmentVariable (blockVariable), sizeof (State)); }

    bool DoExecute (lldb::SBDebugger debugger, char**, lldb::SBCommandReturnObject& answer) override
    {
        auto* state = static_cast<State*> (block.getAddress());
        auto process = debugger.GetSelectedTarget().GetProcess();

        if (state == nullptr || process.GetState() != lldb::eStateStopped)
        {
            answer.SetError ("there are variables to show only while the plugin has stopped");
            return false;
        }

        auto frame = selectProjectFrame (process.GetSelectedThread(), answer);
        const auto all = frame.GetVariables (true, true, true, true, lldb::eNoDynamicValues);
        std::vector<lldb::SBValue> shown;

        for (std::uint32_t i = 0; i < all.GetSize(); ++i)
            if (auto value = all.GetValueAtIndex (i); isWorthShowing (value, frame))
                shown.push_back (value);

        const auto variables = readVariables (shown);

        state->variables.clear();
        writeVariables (variables, state->variables);
        state->set (State::variablesUpdated);
        return true;
    }

private:
    platform::SharedBlock block;
};

/// While a process shares lldb's terminal, lldb hands it our commands as its input. It leaves them alone only when
/// all three streams are redirected, and only lldb itself knows where its own output is.
void redirectStreams (lldb::SBDebugger& debugger)
{
    const auto output = "/proc/" + std::to_string (::getpid()) + "/fd/1";

    for (const auto& setting :
         { std::string ("input-path /dev/null"), "output-path " + output, "error-path " + output })
        debugger.HandleCommand (("settings set target." + setting).c_str());
}

} // namespace
} // namespace ateliq::Debug

namespace lldb
{

__attribute__ ((visibility ("default"))) bool PluginInitialize (SBDebugger debugger)
{
    ateliq::Debug::redirectStreams (debugger);

    // lldb takes over the command.
    return debugger.GetCommandInterpreter()
        .AddCommand (ateliq::Debug::dumpCommand, new ateliq::Debug::DumpCommand,
                     "Show the selected frame's variables beside the code.")
        .IsValid();
}

} // namespace lldb
