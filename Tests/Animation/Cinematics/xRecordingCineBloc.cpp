// Registers the recording bloc so that cinematics holding it can be stored and copied.
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCRecordingCineBloc);
