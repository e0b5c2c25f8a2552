/*
 * Holds the help pages to what the program really does. Listings are cut out of the HTML, built
 * and played; mistakes are compiled to see whether the FAQ quotes the right words; links are
 * followed to files and anchors; and the feedback page is generated with different addresses. The
 * first three read the pages from the resources folder, the last has CMake write its own.
 */
#include "engine/Records.h"
#include "platform/Paths.h"
#include "sdk/Workshop.h"

#include <regex>

namespace ateliq
{
namespace
{

using testing::HasSubstr;
using testing::Not;

constexpr std::array pages { "welcome.html", "faq.html", "feedback.html" };

juce::File helpFile (const juce::String& name)
{
    return platform::resourcesFolder().getChildFile ("help").getChildFile (name);
}

/// A listing as the reader sees it.
juce::String plainText (const std::string& html)
{
    // Tags have to go first, while a "<" of the listing itself is still written as &lt;. The &amp;
    // comes last below, so that &amp;lt; ends as &lt; and not as "<".
    const juce::String text = std::regex_replace (html, std::regex ("<[^>]*>"), "");
    return text.replace ("&lt;", "<").replace ("&gt;", ">").replace ("&amp;", "&");
}

/// A whole effect around a listing that belongs inside one, or inside its `process`.
juce::String effectAround (const juce::String& listing, const std::string& place)
{
    // A listing for the effect gets a process that passes the input on. Any other goes to the end
    // of process, after out = in, with a Gain knob that it can use.
    const auto members =
        place == "effect" ? listing + "\nvoid process() { out = in; }"
                          : "Control gain = Knob (\"Gain\", 0, 1, 1);\nvoid process() { out = in;\n" + listing + "\n}";

    return "#include <brumo.h>\nstruct Listing : Effect {\n" + members + "\n};\n";
}

TEST (HelpPages, EveryListingBuildsAndMakesASound)
{
    test::Workshop shop;
    int numBuilt = 0;

    for (const auto* page : pages)
    {
        // The loop has no step of its own: each round cuts the text off after the next "<pre",
        // which also moves past listings that are skipped.
        for (auto rest = helpFile (page).loadFileAsString(); rest.contains ("<pre");)
        {
            rest = rest.fromFirstOccurrenceOf ("<pre", false, false);

            // For <pre data-file="Echo.k"> the tag is what follows "<pre" up to ">", and the place
            // is Echo.k. The place runs from the first quote to the last, so the tag must have
            // just one attribute.
            const auto tag = rest.upToFirstOccurrenceOf (">", true, false);
            const auto place = tag.fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false);
            const auto listing = plainText (rest.substring (tag.length(), rest.indexOf ("</pre>")).toStdString());
            SCOPED_TRACE (listing);

            const auto file = tag.contains ("data-file")
                                  ? test::writeSource (place, listing)
                                  : test::writeSource ("Listing.k", effectAround (listing, place.toStdString()));

            // A header is not built by itself, but stays on disk for a later listing to include.
            if (file.hasFileExtension ("h"))
                continue;

            const auto language = file.hasFileExtension ("k") ? Code::Mode::brumo : Code::Mode::cpp;
            ASSERT_TRUE (shop.buildsCleanly (file.getFileNameWithoutExtension(), { language }));
            ASSERT_TRUE (shop.isPluginLoaded());

            // Controls go to their upper ends, so that one starting at 0 cannot silence the
            // effect.
            for (auto& control : controlsOf (*shop.getParameters()))
                control.store (control.max);

            EXPECT_THAT (shop.gainAt (440, 1), testing::AllOf (testing::Gt (-30), testing::Lt (6)));
            ++numBuilt;
        }
    }

    // If no listing were found, the loops above would pass without checking a thing.
    EXPECT_GT (numBuilt, 0);
}

TEST (HelpPages, TheFaqQuotesWhatTheCompilerSays)
{
    const std::pair<const char*, const char*> mistakes[] = {
        { "struct slip : Effect { void process() {} };", "The struct must have the same name as the project" },
        { "struct Slip : Effect { void process() { };", "expected '}'" },
        { "struct Slip : Effect { void proces() {} };", "allocating an object of abstract class type" },
        { "struct Slip : Effect { void process() { out = in > 0 ? in : 0; } };",
          "conditional expression is ambiguous" },
    };

    test::Workshop shop;

    for (const auto& [source, words] : mistakes)
    {
        test::writeSource ("Slip.k", juce::String ("#include <brumo.h>\n") + source);
        const auto output = shop.build ("Slip").output;
        // Only the first error counts, as later ones may merely follow from it.
        const auto firstError =
            output.fromFirstOccurrenceOf ("error: ", false, false).upToFirstOccurrenceOf ("\n", false, false);

        EXPECT_THAT (firstError.toStdString(), HasSubstr (words));
        // The words are looked for in both places, so a change in either the compiler's message or
        // the page shows.
        EXPECT_TRUE (helpFile ("faq.html").loadFileAsString().contains (words)) << words;
    }
}

TEST (HelpPages, EveryLinkLeadsToAPlaceAmongOurOwn)
{
    // The first group is the file and the second the anchor: "faq.html#x" gives both, while "#x"
    // leaves the file empty and means the page itself. A web address would be looked up as a file
    // and fail.
    const std::regex link (R"((?:href|src)="([^"#]*)#?([^"]*)\")");

    for (const auto* page : pages)
    {
        const auto html = helpFile (page).loadFileAsString().toStdString();
        EXPECT_TRUE (std::regex_search (html, link)) << page;

        for (auto found = std::sregex_iterator (html.begin(), html.end(), link); found != std::sregex_iterator();
             ++found)
        {
            const auto target = helpFile (found->length (1) > 0 ? found->str (1) : page);
            EXPECT_TRUE (target.existsAsFile()) << page << ": " << found->str();

            if (found->length (2) > 0)
                EXPECT_TRUE (target.loadFileAsString().contains ("id=\"" + found->str (2) + "\""))
                    << page << ": " << found->str();
        }
    }
}

TEST (HelpPages, FeedbackOffersOnlyTheWaysThatTheBuildHas)
{
    const auto pageWith = [] (const juce::String& contact, const juce::String& feedback)
    {
        const auto page = GetProjectFolder().getChildFile ("feedback.html");

        ChildProcess cmake;
        cmake.start (juce::StringArray { CMAKE_COMMAND, "-DATELIQ_CONTACT_ADDRESS=" + contact,
                                         "-DATELIQ_FEEDBACK_ADDRESS=" + feedback,
                                         "-DFEEDBACK_PAGE=" + page.getFullPathName(), "-P", FEEDBACK_SCRIPT },
                     ChildProcess::wantStdOut | ChildProcess::wantStdErr);

        // Reading to the end of the output waits for the script, so the page is there to load. Any
        // message from CMake fails the test.
        EXPECT_EQ (cmake.readAllProcessOutput(), "");
        return page.loadFileAsString().toStdString();
    };

    EXPECT_THAT (pageWith ("", ""), AllOf (HasSubstr ("issue tracker"), Not (HasSubstr ("<form"))));
    // The "<" of the address must be escaped, or a browser would read a tag there.
    EXPECT_THAT (pageWith ("Us <us@a.example>", ""),
                 AllOf (HasSubstr ("Us &lt;us@a.example>"), Not (HasSubstr ("<form"))));

    // Inside the attribute the "&" becomes &amp;, and the form takes the place of the issue
    // tracker.
    EXPECT_THAT (pageWith ("", "https://a.example/?b&c"),
                 AllOf (HasSubstr ("action=\"https://a.example/?b&amp;c\""), Not (HasSubstr ("issue tracker"))));
}

} // namespace
} // namespace ateliq
