/*
 * Reads a stored whole number through leadingNumber and drops the fraction: "-4.7" gives -4.
 */
#include "Preference.h"

#include "platform/Numbers.h"

namespace tarvik
{

int StoredForm<int>::read(const QVariant &stored, int fallback)
{
    return stored.isValid() ? static_cast<int>(leadingNumber(stored.toString())) : fallback;
}

} // namespace tarvik
