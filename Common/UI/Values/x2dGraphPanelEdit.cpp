// The node-graph panel's edits: delete, copy and paste, save and load.
#include "Common/UI/Values/x2dGraphPanel.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{
// Edits the attached graph and turns it into text and back. Deletion works on the active plug if
// there is one, else on the selected nodes, and tells the listener afterwards. Copying trims a
// clone of the whole graph down to the selection; pasting finds the root's class in the raw text
// first, then builds a temporary graph and hands its nodes over. Saving and loading go through a
// memory stream, and loading tries the text on a throwaway graph before the attached one. With no
// graph attached, every edit returns early and leaves the panel as it is.
constexpr char c_szTag[] = "x2dGraphPanel";
// The name under which the root object is written and looked up again. Saving and loading must use
// the same one, so changing it cuts off the files already saved.
constexpr char c_szGraphName[] = "ShaderGraph";
constexpr char c_szTitle[] = "Message";
constexpr char c_szCannotPaste[] = "Cannot paste from clipboard.";
constexpr char c_szWrongType[] = "Wrong type of object pasted.";

// On a match, rest is the offset just behind the prefix, where the caller goes on reading;
// otherwise it is left alone. A line shorter than the prefix compares unequal and so fails too.
bool _xStartsWith(std::string const& line, char const* prefix, std::size_t& rest)
{
    std::size_t const uLength = std::strlen(prefix);
    if (line.compare(0, uLength, prefix) != 0)
        return false;
    rest = uLength;
    return true;
}

// The first character must be a digit because strtoul alone would also take blanks and a sign, and
// would give 0 for no number at all. Reading stops at the first non-digit, so "12]=x" gives 12.
bool _xReadIndex(std::string const& text, std::size_t at, unsigned long& value)
{
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return false;
    value = std::strtoul(text.c_str() + at, nullptr, 10);
    return true;
}

// The class of the one object a clipboard text's object vector points at,
// read from its class and object tables before anything is built: null when
// the text is not such a text.
xIMetaClass* _xPastedRootClass(xCTStr<char> const& text)
{
    // Two tables are needed because an object names its class by table index, not by class id.
    // With "*Class3[77]", "*SingleObject5=C3" and "Vector[0]=&5", the root 5 leads to table entry
    // 3, that to class id 77, and that to the metaclass.
    std::map<unsigned long, unsigned long> oClassIds;  // table index -> class id
    std::map<unsigned long, unsigned long> oObjects;   // object index -> table index
    bool bInVector = false;
    unsigned long uLength = 0, uRoot = 0;
    bool bLength = false, bRoot = false;
    std::string const sText(text.Sz(), text.GetLength());
    std::size_t uStart = 0;
    while (uStart < sText.size())
    {
        // Either character ends a line, so a "\r\n" pair yields an extra empty line, which matches
        // none of the patterns below.
        std::size_t uEnd = sText.find_first_of("\r\n", uStart);
        if (uEnd == std::string::npos)
            uEnd = sText.size();
        std::string const sLine = sText.substr(uStart, uEnd - uStart);
        uStart = uEnd + 1;
        std::size_t uRest = 0;
        unsigned long uIndex = 0, uValue = 0;
        // Table lines count just until the object vector begins. Later lines that happen to look
        // like table entries cannot change what the root resolves to.
        if (!bInVector && _xStartsWith(sLine, "*Class", uRest) && _xReadIndex(sLine, uRest, uIndex))
        {
            std::size_t const uOpen = sLine.find('[');
            if (uOpen != std::string::npos && _xReadIndex(sLine, uOpen + 1, uValue))
                oClassIds[uIndex] = uValue;
        }
        else if (!bInVector && _xStartsWith(sLine, "*SingleObject", uRest) && _xReadIndex(sLine, uRest, uIndex))
        {
            std::size_t const uClass = sLine.find("=C");
            if (uClass != std::string::npos && _xReadIndex(sLine, uClass + 2, uValue))
                oObjects[uIndex] = uValue;
        }
        else if (_xStartsWith(sLine, "Object Vector=", uRest))
            bInVector = true;
        else if (bInVector && _xStartsWith(sLine, "u|Vector.Length=", uRest))
            bLength = _xReadIndex(sLine, uRest, uLength);
        else if (bInVector && _xStartsWith(sLine, "Vector[0]=&", uRest))
            bRoot = _xReadIndex(sLine, uRest, uRoot);
        else if (bInVector && sLine == "}")
            break;
    }
    // Exactly one object is accepted: a missing length, a missing first element or a length of 2
    // all give null, as does a broken step in the lookups below.
    if (!bLength || !bRoot || uLength != 1)
        return nullptr;
    auto const itObject = oObjects.find(uRoot);
    if (itObject == oObjects.end())
        return nullptr;
    auto const itClass = oClassIds.find(itObject->second);
    if (itClass == oClassIds.end())
        return nullptr;
    return g_oMetaClassLister.TryFindMetaClass(xUInt32(itClass->second));
}

// Shown to the user and logged: the message boxes of this platform show nothing.
void _xTell(char const* message)
{
    xLogText(xSLogLevel::Error, c_szTag, message);
    xPlatform::MessageBoxOk(message, c_szTitle);
}

bool _xIsGraphClass(xIMetaClass const* metaClass)
{
    // Classes derived from the graph class pass as well; a null class does not.
    return metaClass && metaClass->IsKindOf(*xTGetMetaClassOf<xC2dGraph>());
}

bool _xIsOwnPlugOf(xI2dGraphPlug const* plug, xC2dGraph const& graph)
{
    // The graph is itself a node with plugs of its own. Seen from inside, its outputs are fed by
    // links although they are not inputs, hence this test beside IsInput.
    return plug && plug->GetNode() == &graph;
}
} // namespace

void xC2dGraphPanel::DeleteSelected()
{
    if (!m_pGraph)
        return;
    if (xI2dGraphPlug* const pPlug = m_pActivePlug)
    {
        // What feeds an input (or one of the graph's outputs) goes first.
        if (pPlug->IsInput() || _xIsOwnPlugOf(pPlug, *m_pGraph))
            if (xC2dGraphConnector const* const pIncoming = m_pGraph->FindSourceConnectorOfPlug(*pPlug))
            {
                // The source is copied out first because the connector is not to be touched once
                // it has been removed, and the listener still needs both ends.
                xI2dGraphPlug* const pSource = pIncoming->m_pSource;
                m_pGraph->RemoveConnector(*pIncoming);
                if (m_pListener)
                {
                    if (pSource)
                        m_pListener->OnConnectorRemoved(*pSource, *pPlug);
                    m_pListener->OnGraphModified();
                }
                // The plug stays active after losing its link, so a second call gets past this
                // block and tries the plug itself.
                return;
            }
        // A plug that still feeds a link is kept, since destroying it would leave the connector's
        // source pointer dangling.
        for (xC2dGraphConnector const& rConnector : m_pGraph->GetConnectors())
            if (rConnector.m_pSource == pPlug)
                return;
        if (m_pListener && !m_pListener->CanDeletePlug(*pPlug))
            return;
        // The order matters from here on: the plug leaves its node, then the panel lets go of it,
        // and the object is destroyed last, when neither refers to it any more.
        if (xI2dGraphNode* const pNode = pPlug->GetNode())
            pNode->_RemovePlug(*pPlug);
        if (m_pHoveredPlug == pPlug)
            m_pHoveredPlug = nullptr;
        _DropActivePlug();
        _xDestroyGraphObject(pPlug);
        if (m_pListener)
            m_pListener->OnGraphModified();
        return;
    }
    xCTVector<xI2dGraphNode*> vpSelection;
    // The loop walks a local list, so a listener that alters the panel's selection during the
    // calls below cannot upset the iteration.
    vpSelection.TransferFrom(m_vpSelection);
    for (xI2dGraphNode* pNode : vpSelection)
    {
        if (pNode == m_pGraph || (m_pListener && !m_pListener->CanDeleteNode(*pNode)))
            continue;
        // The panel's plain pointers to the node, and to a plug on it, are cleared before the
        // removal; the next paint or pointer event would otherwise use them.
        if (m_pHoveredNode == pNode)
            m_pHoveredNode = nullptr;
        if (m_pPressedNode == pNode)
            m_pPressedNode = nullptr;
        if (m_pHoveredPlug && m_pHoveredPlug->GetNode() == pNode)
            m_pHoveredPlug = nullptr;
        m_pGraph->RemoveNode(*pNode);
    }
    if (m_pListener)
    {
        // These three calls come once for the whole batch, and also when the listener refused
        // every node, so they do not prove that a node is gone.
        m_pListener->OnNodesDeleted();
        m_pListener->OnGraphModified();
        m_pListener->OnSelectionChanged(nullptr);
    }
}

bool xC2dGraphPanel::CopySelectedToText(xCTString<char>& text) const
{
    if (!m_pGraph || m_vpSelection.IsEmpty())
        return false;
    // Cloning the whole graph and cutting it down leaves the attached graph untouched and keeps
    // the plugs and links of the selected nodes as they are.
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(*m_pGraph, pCopy))
        return false;
    xC2dGraph* const pClone = dynamic_cast<xC2dGraph*>(pCopy);
    // Nodes are paired with their copies by index alone, so unequal counts make the copy fail.
    bool bOk = pClone && pClone->GetNodes().GetCount() == m_pGraph->GetNodes().GetCount();
    if (bOk)
    {
        // From the last, so that the indexes still match the original's.
        xCTVector<xI2dGraphNode*> const& vpOriginal = m_pGraph->GetNodes();
        // With nodes A, B, C and just B selected, C goes at index 2, B stays, and A goes at index
        // 0. Going forwards, removing A would shift B's copy to index 0 and break the pairing.
        for (unsigned u = vpOriginal.GetCount(); u-- > 0;)
            if (m_vpSelection.Find(vpOriginal[u]) == xCt::uMax)
                pClone->RemoveNode(*pClone->GetNodes()[u]);
        bOk = xISerializable::CopyToString(*pClone, text);
    }
    // Destroyed through the base pointer, so a clone that turned out not to be a graph is released
    // too.
    _xDestroyGraphObject(pCopy);
    return bOk;
}

bool xC2dGraphPanel::CopySelected() const
{
    xCTString<char> sText;
    // The clipboard is written after the text has been made, so a failed copy keeps its old
    // content.
    return CopySelectedToText(sText) && xPlatform::SetClipboard(sText);
}

bool xC2dGraphPanel::PasteFromClipboard()
{
    xCTString<char> sText;
    // A failed read is not reported here; PasteFromText does all the telling.
    if (!xPlatform::GetClipboard(sText))
        sText = xCTStr<char>();
    return PasteFromText(sText);
}

bool xC2dGraphPanel::PasteFromText(xCTStr<char> const& text)
{
    if (!m_pGraph)
        return false;
    // Outside text builds nothing until its root is known to be a graph.
    xIMetaClass const* const pRootClass = _xPastedRootClass(text);
    if (!pRootClass)
    {
        _xTell(c_szCannotPaste);
        return false;
    }
    if (!_xIsGraphClass(pRootClass))
    {
        _xTell(c_szWrongType);
        return false;
    }
    xISerializable* pObject = nullptr;
    if (!xISerializable::PasteFromString(text, pObject))
    {
        _xTell(c_szCannotPaste);
        return false;
    }
    // The text's class table was merely a claim; this checks the object that was really built.
    xC2dGraph* const pPasted = dynamic_cast<xC2dGraph*>(pObject);
    if (!pPasted)
    {
        _xDestroyGraphObject(pObject);
        _xTell(c_szWrongType);
        return false;
    }
    // Cleared this late so that a failed paste keeps the user's selection.
    m_vpSelection.Clear();
    for (xI2dGraphNode* pNode : pPasted->GetNodes())
    {
        // From here until the temporary graph lets go, the node is listed in both graphs. The link
        // test below depends on that list.
        m_pGraph->AddNode(*pNode, xCTStr<char>());
        m_vpSelection.AddCopy(pNode);
        pNode->m_v2Pos += xCVec2(float(c_iSnap), float(c_iSnap));
    }
    // Links that touch the temporary graph's own plugs are dropped, because that graph is about to
    // vanish.
    auto IsPastedNode = [&](xI2dGraphPlug const* plug) {
        return plug && plug->GetNode() && plug->GetNode() != pPasted &&
               pPasted->GetNodes().Find(plug->GetNode()) != xCt::uMax;
    };
    for (xC2dGraphConnector const& rConnector : pPasted->GetConnectors())
        if (IsPastedNode(rConnector.m_pSource) && IsPastedNode(rConnector.m_pDestination))
            m_pGraph->AddConnector(*rConnector.m_pSource, *rConnector.m_pDestination);
    // The temporary graph must give up the nodes before it is destroyed, since they now belong to
    // the attached graph and the selection. It also has to come after the links, which are read
    // from it.
    pPasted->UnrefAllNodesAndClearConnectors();
    _xDestroyGraphObject(pPasted);
    return true;
}

bool xC2dGraphPanel::SaveGraphToFile(xCTStr<char> const& path) const
{
    if (!m_pGraph)
        return false;
    // Made whole in memory first: a failed save leaves the old file as it was.
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    bool const bMade = oSaver.Open(oStream) && oSaver.ProcessObjectAndPointers(*m_pGraph, c_szGraphName);
    // Closed before the content is taken, and closed whether or not the saving worked.
    oSaver.Close();
    xCTString<char> const& sContent = oStream.GetContent();
    return bMade && xCAtomicFileWriter::WriteWholeFile(path, sContent.Sz(), sContent.GetLength());
}

namespace
{
bool _xLoadGraphText(xC2dGraph& graph, xCTString<char> const& text)
{
    xCMemoryTextStream oStream;
    oStream.WriteLine(text);
    xCTextLoader oLoader;
    bool const bOk = oLoader.Open(oStream) && oLoader.ProcessObjectAndPointers(graph, c_szGraphName);
    oLoader.Close();
    return bOk;
}
} // namespace

bool xC2dGraphPanel::LoadGraphFromFile(xCTStr<char> const& path)
{
    if (!m_pGraph)
    {
        xLog(xSLogLevel::Error, c_szTag, "%s: no graph is attached to load into", xCTString<char>(path).Sz());
        return false;
    }
    // The selection points at nodes that loading may replace. It is cleared before the file is
    // read, so it is gone even if the load then fails.
    ClearSelection();
    xCTString<char> sText;
    if (!xGetTextFileContent(path, sText))
    {
        xLog(xSLogLevel::Error, c_szTag, "%s cannot be read: the graph is kept", xCTString<char>(path).Sz());
        return false;
    }
    // A damaged file must not leave the attached graph half read: it is read
    // into a graph of the same class first, and only then into the attached one.
    xIMetaClass* const pClass = m_pGraph->GetMetaClass();
    // A class that cannot create objects gives a null trial graph, which counts as unreadable.
    xISerializable* const pObject =
        pClass && pClass->CanCreateObjects() ? static_cast<xISerializable*>(pClass->CreateObject()) : nullptr;
    xC2dGraph* const pTrial = dynamic_cast<xC2dGraph*>(pObject);
    bool const bReadable = pTrial && _xLoadGraphText(*pTrial, sText);
    _xDestroyGraphObject(pObject);
    if (!bReadable)
    {
        xLog(xSLogLevel::Error, c_szTag, "%s is not a readable graph: the graph is kept", xCTString<char>(path).Sz());
        return false;
    }
    // The same text is parsed a second time, now into the attached graph; this second result is
    // what the caller gets.
    return _xLoadGraphText(*m_pGraph, sText);
}
