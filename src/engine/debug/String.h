#pragma once

namespace ateliq::Debug
{

/// Formats like `printf` into a buffer of 256 characters, cutting off what does not fit.
///
/// Each thread has a buffer of its own, so the text stays valid until the same thread calls again.
[[gnu::format (printf, 1, 2)]] const char* String (const char* format, ...);

/// The same for wide characters.
const wchar_t* String (const wchar_t* format, ...);

} // namespace ateliq::Debug
