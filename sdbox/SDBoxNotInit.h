#pragma once

#include <exception>

namespace SDBox {

// Thrown when the records of a reader are asked for without a successful open.
class NotInit : public std::exception
{
public:
    const char *what() const noexcept override { return "SDBox is not init!"; }
};

} // namespace SDBox
