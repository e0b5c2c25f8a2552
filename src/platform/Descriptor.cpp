/*
 * Closes the number it holds unless that is negative, which stands for none.
 */
#include "platform/Descriptor.h"

#include <unistd.h>

namespace ateliq::platform
{

Descriptor::~Descriptor()
{
    if (number >= 0)
        close (number);
}

} // namespace ateliq::platform
