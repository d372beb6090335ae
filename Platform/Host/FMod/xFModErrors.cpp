// The result texts: this stand-in's own words for the codes it answers, and
// one text for the codes below 96 it never answers.
#include "fmod_errors.h"

// Turns a result code into a fixed English text: the codes listed in the switch have their own,
// the remaining ones from 0 to 95 share one, and everything else is unknown. The texts are string
// literals, so the caller may keep the pointer and must not free it.
extern "C" const char* FMOD_ErrorString(FMOD_RESULT errcode)
{
    // Switching on the int value lets a plain number such as 95 stand beside the named codes.
    switch (static_cast<int>(errcode))
    {
    case FMOD_OK: return "No errors.";
    case FMOD_ERR_FILE_BAD: return "The file could not be read, or its contents are damaged.";
    case FMOD_ERR_FILE_COULDNOTSEEK: return "The file could not be positioned.";
    case FMOD_ERR_FILE_EOF: return "The end of the file was reached while reading.";
    case FMOD_ERR_FILE_NOTFOUND: return "The file was not found.";
    case FMOD_ERR_OUTPUT_CREATEBUFFER: return "The output's sound buffer could not be created.";
    case FMOD_ERR_INVALID_HANDLE: return "The object was released, has ended, or was never made.";
    case FMOD_ERR_INVALID_PARAM: return "A parameter is out of range or missing.";
    case FMOD_ERR_UNINITIALIZED: return "The system is not initialised yet.";
    case FMOD_ERR_INITIALIZED: return "The system is already initialised; this call must come before init.";
    case FMOD_ERR_FORMAT: return "The sound's format is not supported or its data is damaged.";
    case FMOD_ERR_CHANNEL_ALLOC: return "Every channel is busy with a sound of the same or a better priority.";
    case FMOD_ERR_UNSUPPORTED: return "The host library does not support this call.";
    case FMOD_ERR_OUTPUT_NODRIVERS: return "There is no output driver.";
    case FMOD_ERR_MEMORY: return "The sound is too large to decode.";
    case FMOD_ERR_EVENT_NOTFOUND: return "The event, group or category was not found.";
    case FMOD_ERR_INTERNAL: return "The host library failed inside.";
    case 95: return "The music callback is required, but it has not been set. ";
    default: break;
    }
    // The unsigned cast sends negative codes past the limit as well: -1 becomes 4294967295 and is
    // unknown, as is 96.
    if (static_cast<unsigned>(errcode) < 96u)
        return "The host library never answers this code.";
    return "Unknown error.";
}
