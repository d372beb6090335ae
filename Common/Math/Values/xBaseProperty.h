// The property required of a set of three axes; it selects the inverse
// transform that a matrix may use.
#pragma once

struct xSBaseProperty
{
    enum EType
    {
        None = 0,
        // Mutually perpendicular, of any length.
        Orthogonal,
        // Perpendicular and of unit length.
        Orthonormal,
        // Of unit length only.
        Normal
    };
};
