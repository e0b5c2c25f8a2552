#include "platform/Utf8.h"

#include "support/Malformed.h"

#include <gtest/gtest.h>

namespace ateliq::platform
{
namespace
{

using test::shown;

TEST (Utf8, EachPieceThatIsNotUtf8BecomesOneReplacementAndNothingElseChanges)
{
    const auto& tail = test::longTail;

    for (const auto& [bytes, text] : test::malformedForms)
    {
        SCOPED_TRACE (escaped (bytes));
        const auto converted = textOf (bytes + tail);

        EXPECT_FALSE (isUtf8 (bytes));
        EXPECT_FALSE (exactTextOf (bytes));
        EXPECT_TRUE (isUtf8 (converted.toStdString()));
        EXPECT_EQ (shown (converted), text + tail);
        EXPECT_EQ (shown (textOf (bytes)), text);
    }

    for (const std::string text : { "", "plain", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8", "\xf4\x8f\xbf\xbf" })
    {
        EXPECT_TRUE (isUtf8 (text));
        EXPECT_EQ (textOf (text).toStdString(), text);
        EXPECT_EQ (exactTextOf (text).value_or ("-").toStdString(), text);
    }
}

TEST (Utf8, EscapesShowEveryByteThatIsNotPrintableAscii)
{
    EXPECT_EQ (escaped ("brumo://a/\xc0\xaf b\\\n"), "brumo://a/\\xc0\\xaf b\\x5c\\x0a");
}

} // namespace
} // namespace ateliq::platform
