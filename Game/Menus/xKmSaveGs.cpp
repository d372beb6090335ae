// The save state.
#include "Game/Menus/xKmSaveGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Scene/xKmGameScene.h"

// Holds a save token of the scene from enter to exit and, once the save point has left its saving
// step, shows its sentence and asks to be popped. SetSaveGo must come before the push, because
// OnEnter and OnExit use the scene it stores; with a null save point the state takes no token and
// leaves at its first update.
xREGISTER_CLASS(xCKmSaveGs);

void xCKmSaveGs::SetSaveGo(xIKmSavePointFace* savePoint)
{
    m_pSavePoint = savePoint;
    m_pScene = savePoint ? savePoint->GetKmScene() : nullptr;
}

void xCKmSaveGs::OnEnter(xSTime const& time)
{
    xIKmMessageGs::OnEnter(time);
    m_bShown = false;
    if (m_pScene && !m_bHoldsToken)
    {
        m_pScene->RequestCurrentSaveToken();
        m_bHoldsToken = true;
    }
}

void xCKmSaveGs::OnExit(xSTime const& time)
{
    if (m_pScene && m_bHoldsToken)
        m_pScene->ReleaseCurrentSaveToken();
    m_bHoldsToken = false;
    xIKmMessageGs::OnExit(time);
}

void xCKmSaveGs::PreUpdate(xSTime const&)
{
    // A pop already asked for ends the work here, so a further update cannot display the sentence
    // twice.
    if (AskedForPop())
        return;
    if (m_pSavePoint && m_pSavePoint->IsInSavingStep())
        return;
    xCKmLocalSentence const* const pSentence = m_pSavePoint ? m_pSavePoint->GetSaveDoneSentence() : nullptr;
    if (pSentence && m_pScene)
        m_bShown = pSentence->Display(*m_pScene, 0.0f, false, true, &m_pSlide);
    AskPopThisStateRec();
}
