// The answer of an iteration callback: go on with the next element or stop.
#pragma once

struct xIteration
{
    enum EType
    {
        eContinue = 0,
        eStop = 1
    };
};
