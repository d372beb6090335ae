// libFuzzer target: any bytes after the first as a layout level, read by
// the text loader when bit 0 of the first byte is set (else the binary
// one), loaded into a description window on a 640 x 360 desktop, built, run
// for one frame, drawn into a recorder and destroyed. A level that fails to
// load leaves the window without a layout.
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/x2dLayoutLevelRun.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
struct xSLayoutScreen
{
    xSLayoutScreen() : m_oRenderWindow(xCUInt2(640, 360))
    {
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(640, 360, true);
    }
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size == 0)
        return 0;
    // Made once: the window manager is the process's single one.
    static xSLayoutScreen s_oScreen;
    static std::string const s_sPath = "/tmp/x2dLayoutLevelFuzz_" + std::to_string(getpid()) + ".level.xt";
    unsigned const uBefore = s_oScreen.m_pDesktop->GetChildCount();
    xCRecording2dModule oRecorder;
    xRun2dLayoutLevel(*s_oScreen.m_pMgr, *s_oScreen.m_pDesktop, oRecorder, &s_oScreen.m_oRenderWindow, data + 1,
                      size - 1, (data[0] & 1) != 0, s_sPath);
    // Nothing of the layout may stay on the desktop.
    if (s_oScreen.m_pDesktop->GetChildCount() != uBefore)
        std::abort();
    return 0;
}
