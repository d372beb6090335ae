/* The description of a result code of the host's sound library stand-in. */
#pragma once

#include "fmod.h"

#ifdef __cplusplus
extern "C" {
#endif
/* A text for every code 0-95; "Unknown error." above. */
const char* FMOD_ErrorString(FMOD_RESULT errcode);
#ifdef __cplusplus
}
#endif
