/*
 * Types into a real editor, key by key, and compares the rows of the completion popup and the text
 * that is left behind. The fixture writes a small header and a source that includes it, so the
 * suggestions come from parsing actual C++. Each case starts with startAgain(), which sets the
 * text and the caret; type() then sends each key to the popup or to the editor, and rows() and
 * body() read the result. Other tests cover what completion may leave behind in the process:
 * signal handlers, the working directory and temporary files.
 */
#include "workbench/completion/AutoComplete.h"

#include "support/Menus.h"
#include "support/Screenshot.h"
#include "support/Wait.h"
#include "toolchain/ProjectsFolder.h"
#include "workbench/editor/Editor.h"

#include <gmock/gmock.h>

#include <csignal>

namespace ateliq::Code
{
namespace
{

using juce::KeyPress;
using testing::Contains, testing::ElementsAre, testing::Not, testing::StartsWith;

// The names are chosen for the tests: the gain_ pair narrows step by step, set() has overloads
// that share a row, and the operators of Sum are inserted in ways of their own.
constexpr auto header = R"(
enum class Mode { low, high };

struct Osc
{
    float phase, gain_db, gain_linear, b1, b2;
    void reset();
    void set (float frequency);
    void set (float frequency, float start);
};

struct Sum { Sum& operator= (Sum&) = delete; float operator+ (float); float operator() (int); operator bool(); };
)";

// The parameters offer an object and a pointer of each struct, so that both the dot and the arrow
// can be completed. body() cuts these two texts off again, so expected texts hold only what lies
// between them.
constexpr auto opening = "#include \"Osc.h\"\nvoid run (Osc osc, Osc* p, Sum& sum, Sum* q)\n{\n";
constexpr auto closing = "\n}\n";

/// The characters that stand for other keys in what the tests type.
const std::map<juce::juce_wchar, KeyPress> specialKeys {
    { '\n', KeyPress (KeyPress::returnKey) },
    { '\t', KeyPress (KeyPress::tabKey) },
    { '\b', KeyPress (KeyPress::backspaceKey) },
    { '\v', KeyPress (KeyPress::downKey) },
    { '@', KeyPress (KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, ' ') },
    { '$', KeyPress ('s', juce::ModifierKeys::commandModifier, 0) },
};

// The editor's parent, which records the keys that the editor passes up and consumes them.
struct Panel : juce::Component
{
    bool keyPressed (const KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }

    std::vector<KeyPress> keys;
};

struct AutoCompleteTest : testing::Test
{
    AutoCompleteTest()
    {
        // The header has to lie in the project's folder under this name for the include in the
        // opening text to find it.
        project.folder.getChildFile ("Osc.h").replaceWithText (header);
        project.sources[0].file.replaceWithText (opening);

        editor->setBounds (0, 0, 600, 400);
        // Return then adds a plain \n, as the expected texts have it.
        editor->getDocument().setNewLineCharacters ("\n");
        panel.addAndMakeVisible (*editor);
        startAgain();
    }

    ~AutoCompleteTest() override
    {
        // The editor goes first, and messages that it left in the queue are delivered while the
        // project and the panel still exist.
        editor.reset();
        test::deliverMessages();
    }

    /// Puts the caret between the two texts.
    void startAgain (const juce::String& before = opening, const juce::String& after = closing)
    {
        // A popup left open by the case before would otherwise take the first keys of the next
        // one.
        test::pressInMenu (KeyPress (KeyPress::escapeKey));
        editor->source.document.loadText (before + after, true);
        editor->getTextArea().moveCaretTo ({ editor->getDocument(), before.length() }, false);
    }

    /// No message is delivered between the keys: this is as fast as anyone can type.
    void type (const juce::String& text)
    {
        for (const auto character : text)
        {
            const auto special = specialKeys.find (character);
            const auto key =
                special != specialKeys.end() ? special->second : KeyPress (static_cast<int> (character), {}, character);

            // This is decided anew for each key, because the key before it may have opened or
            // closed the popup.
            isOpen() ? test::pressInMenu (key) : editor->keyPressed (key);
        }
    }

    /// The body of the function, with "|" for the caret.
    juce::String body() const
    {
        // The caret's mark goes in first, while its position still counts from the start of the
        // whole document; only then are the two ends cut off.
        return editor->getDocument()
            .getAllContent()
            .replaceSection (editor->getCaretPos().getPosition(), 0, "|")
            .fromFirstOccurrenceOf (opening, false, false)
            .upToLastOccurrenceOf (closing, false, false);
    }

    static bool isOpen() { return test::openMenuWindow() != nullptr; }

    static std::vector<std::string> rows() { return test::rowsOfOpenMenu(); }

    // The editor refers to the project and sits in the panel, so it is declared last and destroyed
    // first.
    Project project { IPlugin::Type::effect, "Test" };
    Panel panel;
    std::unique_ptr<Editor> editor = std::make_unique<Editor> (project.sources[0], project, nullptr);
};

TEST_F (AutoCompleteTest, ListsTheMembersAndFollowsTheTyping)
{
    // The working directory belongs to the whole process, so parsing must not change it for the
    // host.
    const auto workingDirectory = juce::File::getCurrentWorkingDirectory();

    type ("osc.");
    // Members are sorted by name within their section, not by declaration: phase is declared first
    // and comes last. The two overloads of set() share a row, as do the copy and move assignments
    // that the compiler supplies.
    EXPECT_THAT (rows(), ElementsAre ("VARIABLES", "b1 float", "b2 float", "gain_db float", "gain_linear float",
                                      "phase float", "FUNCTIONS", "reset() > void", "set(...) > void", "OPERATORS",
                                      "= (...) > Osc &", "TYPES", "Osc "));
    EXPECT_EQ (test::openMenuWindow()->getScreenPosition(), editor->getCaretScreenBounds().getBottomLeft());
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), workingDirectory);

    test::pressInMenu (KeyPress (KeyPress::downKey));
    test::saveScreenshot (*test::openMenuWindow(), "completion", 2.0f);

    type ("gain_");
    EXPECT_THAT (rows(), ElementsAre ("VARIABLES", "gain_db float", "gain_linear float"));
    type ("l");
    // A single remaining row has no heading.
    EXPECT_THAT (rows(), ElementsAre ("gain_linear float"));
    type ("\b");
    EXPECT_THAT (rows(), ElementsAre ("VARIABLES", "gain_db float", "gain_linear float"));
    // Nothing starts with gain_x, so the popup closes instead of staying empty.
    type ("x");
    EXPECT_FALSE (isOpen());

    type (";p->set(");
    // Inside the parentheses, each overload has a row of its own.
    EXPECT_THAT (rows(), testing::UnorderedElementsAre ("set(float frequency) > void",
                                                        "set(float frequency, float start) > void"));

    type ("1);Mode::h");
    EXPECT_THAT (rows(), ElementsAre ("CONSTANTS", "high", "low"));
    // This deletes the h and one of the colons; what remains, "Mode:", no longer asks for members.
    type ("\b\b");
    EXPECT_FALSE (isOpen());
}

TEST_F (AutoCompleteTest, InsertsWhatIsChosenAndNothingElse)
{
    // In the keys, \v is the down key and @ is control-space. The second return after "osc.re"
    // adds no line break, as the first only gets as far as the argument list. Of the rows for
    // "sum.", the first turns the dot into "()", the second into " + ", and the third leaves it
    // alone. After an arrow, the operator is written out as a call instead. Where nothing matches,
    // as with "osc.p2", return is an ordinary line break.
    const std::pair<const char*, const char*> cases[] = {
        // Choices
        { "osc.ph\t = 0;", "osc.phase = 0;|" },
        { "osc.re\n\n;", "osc.reset();|" },
        { "osc.b2\v\v\n", "osc.b2|" },
        { "osc.gain_l\n", "osc.gain_linear|" },
        { "osc.x\bpha@\n", "osc.phase|" },
        { "Mode::l\v\n", "Mode::high|" },
        { "sum.\v\v\n1", "sum + 1|" },
        { "sum.\v\n", "sum()|" },
        { "sum.\v\v\v\n", "sum.|" },
        { "q->\v\v\n\n", "q->operator+(float)|" },
        // Typing on past the popup
        { "osc.reset();\nosc.phase = 1;\n", "osc.reset();\nosc.phase = 1;\n|" },
        { "osc.\vphase *= 2;\n", "osc.phase *= 2;\n|" },
        { "osc.\v \n", "osc. \n|" },
        { "osc.p2\n", "osc.p2\n|" },
        { "// Read on.\n", "// Read on.\n|" },
    };

    for (const auto& [keys, expected] : cases)
    {
        startAgain();
        type (keys);
        EXPECT_EQ (body(), expected) << keys;
        EXPECT_FALSE (isOpen()) << keys;
    }
}

TEST_F (AutoCompleteTest, KnowsOurOwnHeadersInBothLanguages)
{
    const struct
    {
        const char *file, *keys;
        std::vector<const char*> offered, leftOut;
    } cases[] = {
        { "MyEffect.k", "@", { "in signal", "out signal", "gain Control", "tanh(", "print(", "sampleRate" }, { "_" } },
        { "MyEffect.k", "gain.", { "at(int x, int y)", "name()" }, { "record" } },
        { "MyEffect.k", "graph[0].", { "add(...)", "clear()" }, { "series", "_" } },
        { "MyEffect.k", "Kn@\n", { "Knob(const char *name, float min, float max, float initial)" }, {} },
        { "Echo.k", "in.", { "left", "right", "mono()" }, {} },
        { "MyEffect.cpp", "this->", { "gain DSP::Control", "addGroup(", "prepare()" }, { "_" } },
        { "MyEffect.cpp", "DSP::", { "graph", "print(", "sampleRate" }, {} },
    };

    for (const auto& [file, keys, offered, leftOut] : cases)
    {
        SCOPED_TRACE (file + std::string (": ") + keys);
        project.sources[0].load (GetSourceFolder().getChildFile (file));

        const auto text = editor->getDocument().getAllContent();
        // The caret goes just inside the first brace after "process", on a line of its own, so
        // that the code around it is the file's real code.
        const auto body = text.indexOfChar (text.indexOf ("process"), '{') + 1;
        startAgain (text.substring (0, body) + "\n", text.substring (body));
        type (keys);

        for (const auto* row : offered)
            EXPECT_THAT (rows(), Contains (StartsWith (row)));

        for (const auto* row : leftOut)
            EXPECT_THAT (rows(), Not (Contains (StartsWith (row))));
    }
}

TEST_F (AutoCompleteTest, CountsBytesAndNotCharacters)
{
    // The caret's line tells the two counts apart: "osc" comes after 12 characters but 21 bytes,
    // since each note takes 3 bytes and the last symbol 4. A column counted in characters would
    // point into the comment. The line above adds a two-byte character and a \r\n.
    startAgain (opening + juce::String::fromUTF8 ("// \u00b5s\r\n/* \u266a\u266a\u266a \U0001f3b5 */ "), "");
    type ("osc.p");
    EXPECT_THAT (rows(), ElementsAre ("phase float"));
}

TEST_F (AutoCompleteTest, QuotesTheErrorsWhenThereIsNothingToSuggest)
{
    type ("int n; n.");
    EXPECT_THAT (rows(), ElementsAre ("No suggestions."));
    type ("x");
    EXPECT_FALSE (isOpen());

    startAgain();
    // Initialising an int with 1.5 gives a warning, which is not quoted; the two undeclared names
    // are errors and are.
    type ("int warning = 1.5, first = one; two.");
    EXPECT_THAT (
        rows(),
        ElementsAre ("No suggestions (use of undeclared identifier 'one'; use of undeclared identifier 'two')."));

    // Of the preprocessor's complaints, only the fatal ones are kept.
    startAgain (opening + juce::String ("#nonsense\n#include <missing.h>\n"));
    // Clang reports nothing more after a fatal error, so the undeclared name is not quoted here.
    type ("two.");
    EXPECT_THAT (rows(), ElementsAre ("No suggestions ('missing.h' file not found)."));
}

TEST_F (AutoCompleteTest, ThePanelStillGetsItsKeys)
{
    type ("osc.phase;$");
    // Exactly one key arrives: the typed text stays with the editor, and the shortcut is passed
    // up.
    EXPECT_THAT (panel.keys, ElementsAre (specialKeys.at ('$')));
    EXPECT_FALSE (isOpen());
}

TEST_F (AutoCompleteTest, AChoiceOnItsWayIsDroppedWithTheEditor)
{
    type ("osc.");
    ASSERT_TRUE (isOpen());
    // Closing the menu with a result delivers the choice later, through the message queue, so the
    // editor is gone by the time it arrives.
    test::openMenuWindow()->exitModalState (1);
    editor.reset();

    // Once no window is left, the document, which belongs to the project and outlives the editor,
    // must hold just what was typed.
    ASSERT_TRUE (test::waitUntil ([] { return juce::ComponentPeer::getNumPeers() == 0; }));
    EXPECT_EQ (project.sources[0].document.getAllContent(), opening + juce::String ("osc.") + closing);
}

TEST_F (AutoCompleteTest, LeavesTheHostItsSignalHandlersAndNoFiles)
{
    const auto handlers = []
    {
        std::vector<void (*) (int)> all;

        for (int number = 1; number <= SIGSYS; ++number)
        {
            struct sigaction action
            {
            };
            // With a null new action, sigaction() only reads the current one.
            sigaction (number, nullptr, &action);
            all.push_back (action.sa_handler);
        }

        return all;
    };

    const auto preambles = []
    {
        return juce::File (juce::String::fromUTF8 (std::getenv ("TMPDIR")))
            .getNumberOfChildFiles (juce::File::findFiles, "preamble*");
    };

    const auto before = handlers();
    type ("osc.phase = osc.");
    ASSERT_THAT (rows(), Contains ("phase float"));
    EXPECT_EQ (handlers(), before);
    // Clang keeps the parsed includes in a temporary file for as long as the editor lives. The
    // counts assume a TMPDIR without other files of that name.
    EXPECT_EQ (preambles(), 1);

    editor.reset();
    EXPECT_EQ (preambles(), 0);
}

} // namespace
} // namespace ateliq::Code
