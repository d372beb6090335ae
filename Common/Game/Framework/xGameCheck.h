// The kinds of level check that game atoms, calls and tests answer.
#pragma once

struct xSGameCheck
{
    enum EType
    {
        ePreStart = 0,
        ePostStart = 1,
        eSaveGame = 2
    };
};
