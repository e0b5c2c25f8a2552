// The variables log, which lies in memory that the effect under the debugger can write to, through to the table.

#include "fuzz/Target.h"
#include "workbench/variables/VariablesComponent.h"

namespace ateliq::fuzz
{
namespace
{

// Copies arbitrary bytes into a variables log, lets the table read them, then opens and paints its
// first rows. Log and table are kept from one input to the next, with the log cleared before each
// use. The seeds are written through the log's own methods, so they have the layout that the table
// reads.
class VariablesLogs final : public Target
{
    std::vector<std::string> makeSeeds() override
    {
        std::vector<std::string> seeds;

        // One seed for each type name, alike but for the type of "member".
        for (const auto* type : { "brumo::signal", "const Pitch", "Frequency", "Version", "[base]", "Conversion" })
        {
            log->clear();
            log->addNumber (Debug::Tag::scope, std::uint8_t { 3 });
            log->add ("this").add ("ns::Mine *").addNumber (Debug::Tag::childCount, 2);
            log->add ("member")
                .add (type)
                .addNumber (Debug::Tag::childCount, 1)
                .add ("value")
                .add ("float")
                .add ("6.9e000000001");
            log->add ("byte").add ("unsigned char").add ("'\\x7f'");
            log->add ("count").add ("int").addNumber (Debug::Tag::integer, 7).addNumber (Debug::Tag::real, 0.5);
            seeds.emplace_back (log->data, log->size());
        }

        return seeds;
    }

    void run (std::string_view bytes) override
    {
        log->clear();
        // The copy stops at the size of the log's data, and its result, the number of bytes really
        // copied, becomes the used size. A longer input is cut off there.
        log->used = bytes.copy (log->data, sizeof log->data);
        table.update (*log);

        juce::Graphics g (cell);

        // The number of rows is asked for again on each pass, since a double click may have
        // changed it.
        for (auto row = 0; row < std::min (table.getNumRows(), rowsInView); ++row)
        {
            if (table.getText (row, Table::Name).startsWithChar ('+'))
                table.cellDoubleClicked (row, Table::Name, click);

            for (const auto column : { Table::Name, Table::Value, Table::Type })
                table.paintCell (g, row, column, cell.getWidth(), cell.getHeight(), false);
        }
    }

    using Table = Code::VariablesComponent;
    static constexpr int rowsInView = 12;

    const std::unique_ptr<Debug::VariablesLog> log = std::make_unique<Debug::VariablesLog>();
    Table table;
    juce::Image cell { juce::Image::RGB, 60, 16, true };
    // The 2 near the end is the number of clicks.
    const juce::MouseEvent click {
        juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, &table, &table, {}, {}, {}, 2, false
    };
};

} // namespace

std::unique_ptr<Target> makeTarget()
{
    return std::make_unique<VariablesLogs>();
}

} // namespace ateliq::fuzz
