// The game library's one application object, built at load: the GL engine
// application that creates xCKmGame with xCKmGameRootGs as its root state.
// Only the game library holds it; test programs build their own.
#include "Common/Engine/xEngineApplication.h"
#include "Common/Gl/xGlEngine.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmPlayGs.h"

namespace
{
class xCKmApplication : public xCTEngineApplication<xGlEngine>
{
public:
    using xCTEngineApplication<xGlEngine>::xCTEngineApplication;

    // The system may end a process short of memory: what the player asked
    // to keep is written first.
    void OnLowMemory() override
    {
        bool const bWritten = xKmWriteQueuedPlayerFiles();
        xLog(xSLogLevel::Info, "xKmMain", "low memory: %s",
             bWritten ? "the player files asked for are written" : "no player file waits");
        xCTEngineApplication<xGlEngine>::OnLowMemory();
    }
    // A paused application may be ended without notice: the same.
    void OnPause() override
    {
        bool const bWritten = xKmWriteQueuedPlayerFiles();
        xLog(xSLogLevel::Info, "xKmMain", "paused: %s",
             bWritten ? "the player files asked for are written" : "no player file waits");
        xCTEngineApplication<xGlEngine>::OnPause();
    }
};
} // namespace

xCKmApplication g_oKmApplication(xCKmGame::c_u32MetaClassId, xCKmGameRootGs::c_u32MetaClassId, "Kestrel Moor"_xs,
                                 "KMoorResources/"_xs);
