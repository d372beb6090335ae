// xresource: a host tool over game data. Lists the archives and entries of a
// resource root, and converts a file of a registered class between the text
// (.xt) and binary (.xb) forms. References to other resources are resolved
// under a resource root; one that cannot be is a failure, never written
// empty.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xString.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: xresource list ROOT [-usecache]\n"
                         "       xresource convert CLASS IN.xt|IN.xb OUT.xb|OUT.xt [--root ROOT]\n"
                         "  ROOT   a resource root: the folder of the archives (\"KMoorResources\")\n"
                         "  CLASS  the stored object's class: in a .xt file, the class of its Object=\n"
                         "         line (Object=C0: the *Class0= entry of the header, e.g. xCMaterial)\n"
                         "A file that refers to other resources (a material's textures) is converted\n"
                         "under the resource root they are found in (--root); a reference that cannot\n"
                         "be resolved fails the conversion rather than being written empty.\n");
    return 2;
}

bool IsBinaryName(char const* path)
{
    xCTStr<char> const oPath(path);
    return oPath.EndsWith(xCTStr<char>(".xb"));
}

bool IsTextName(char const* path)
{
    return xCTStr<char>(path).EndsWith(xCTStr<char>(".xt"));
}

// The archives under a root, by a folder scan unless the cache is asked for.
bool OpenRoot(xCCommandLine& commandLine, char const* root)
{
    if (!commandLine.Has(xCTStr<char>("-usecache")))
        commandLine.Add(xCTStr<char>("-usenocache"));
    xCTString<char> sRoot(root);
    if (!sRoot.EndsWith('/'))
        sRoot._AddChar('/');
    g_oArchiveManager.Init(sRoot);
    xCConfigFile oSettings;
    if (!g_oArchiveManager.ScanArchives(oSettings))
    {
        std::fprintf(stderr, "xresource: no archive under %s\n", sRoot.Sz());
        return false;
    }
    return true;
}

int List(xCCommandLine& commandLine, char const* root)
{
    if (!OpenRoot(commandLine, root))
        return 1;
    xCArchiveManager::xCArchiveList const& oArchives = g_oArchiveManager.GetArchivesList();
    for (unsigned i = oArchives.GetCount(); i-- > 0;)
    {
        xCArchive& oArchive = *oArchives[i];
        xCArchive::xCEntryList const& oEntries = oArchive.GetResourcesList();
        std::printf("%s (%u entries) %s\n", oArchive.GetId().Sz(), oEntries.GetCount(),
                    oArchive.GetMainDirectory().Sz());
        for (unsigned j = oEntries.GetCount(); j-- > 0;)
            std::printf("  %s\n", oEntries[j]->GetResourceId().Sz());
    }
    g_oArchiveManager.ShutDown();
    return 0;
}

// How often each library's stand-in for a resource it could not find is
// held: a reference that could not be resolved points at it.
std::vector<unsigned> CountDefaultHolds()
{
    std::vector<unsigned> vHolds;
    for (xILibrary* pLibrary : g_oLibraryManager.GetLibraries())
        vHolds.push_back(pLibrary->GetDefaultResource() ? unsigned(pLibrary->GetDefaultResource()->GetRefCount()) : 0u);
    return vHolds;
}

// The text writer that names a field its object's class reflects: a value
// written without a name (a class's own Serialize often gives none) takes
// the name of the reflected member at its address, of the same type, or of
// the member of a reflected value at it ("m_v3Pos.m_fY"). Names are only read
// past, so the file loads as the unnamed one does.
class xCNamingTextSaver : public xCTextSaver
{
public:
    explicit xCNamingTextSaver(xISerializable& main) : m_pMain(&main) {}

    using xCTextSaver::Serialize;
    bool Serialize(xISerializable& object, char const* name) override
    {
        m_vpEmbedded.push_back(&object);
        bool const bDone = xCTextSaver::Serialize(object, name);
        m_vpEmbedded.pop_back();
        return bDone;
    }
    bool Serialize(int& value, char const* name) override { return xCTextSaver::Serialize(value, Name(value, name)); }
    bool Serialize(unsigned int& value, char const* name) override
    {
        return xCTextSaver::Serialize(value, Name(value, name));
    }
    bool Serialize(long long& value, char const* name) override
    {
        return xCTextSaver::Serialize(value, Name(value, name));
    }
    bool Serialize(unsigned long long& value, char const* name) override
    {
        return xCTextSaver::Serialize(value, Name(value, name));
    }
    bool Serialize(float& value, char const* name) override { return xCTextSaver::Serialize(value, Name(value, name)); }
    bool Serialize(bool& value, char const* name) override { return xCTextSaver::Serialize(value, Name(value, name)); }
    bool Serialize(unsigned char& value, char const* name) override
    {
        return xCTextSaver::Serialize(value, Name(value, name));
    }
    bool Serialize(xCTString<char>& value, char const* name) override
    {
        return xCTextSaver::Serialize(value, Name(value, name));
    }

private:
    // The member of the class (or its super-classes) at the address, of the value's type.
    static bool FindMember(xIMetaClass const* metaClass, char const* base, void const* address,
                           xIMetaType const* type, std::size_t elementSize, std::string& name, int depth)
    {
        for (xIMetaClass const* pClass = metaClass; pClass; pClass = pClass->GetSuperClass())
            for (xIMetaAttribute const* pAttribute : pClass->GetAttributes())
            {
                char const* const pMember = base + pAttribute->GetOffset();
                if (pMember == address && pAttribute->GetValueType() == type)
                {
                    name = pAttribute->GetName().Sz();
                    return true;
                }
                // A reflected value whose member is at the address; a value
                // of elements of the type (a vector's) names the element.
                auto const* const pValueClass = dynamic_cast<xIMetaClass const*>(pAttribute->GetValueType());
                std::string sInner;
                if (depth < 2 && pValueClass && pMember <= address &&
                    FindMember(pValueClass, pMember, address, type, elementSize, sInner, depth + 1))
                {
                    name = std::string(pAttribute->GetName().Sz()) + "." + sInner;
                    return true;
                }
                xUInt32 const uSize = pAttribute->GetValueType() ? pAttribute->GetValueType()->GetObjectSizeAndAlign().m_uSize : 0;
                std::size_t const uAt = std::size_t(static_cast<char const*>(address) - pMember);
                if (pValueClass && pValueClass->GetAttributes().IsEmpty() && pMember <= address && uAt < uSize &&
                    uSize % elementSize == 0 && uAt % elementSize == 0)
                {
                    name = std::string(pAttribute->GetName().Sz()) + "[" + std::to_string(uAt / elementSize) + "]";
                    return true;
                }
            }
        return false;
    }
    template <class T>
    char const* Name(T const& value, char const* name)
    {
        if (name && name[0])
            return name;
        xIMetaType const* const pType = xTGetMetaClassOf<T>();
        std::vector<xISerializable*> vpObjects(m_vpEmbedded.rbegin(), m_vpEmbedded.rend());
        vpObjects.insert(vpObjects.end(), GetObjectTable().begin(), GetObjectTable().end());
        vpObjects.push_back(m_pMain);
        for (xISerializable* pObject : vpObjects)
            if (FindMember(pObject->GetMetaClass(), static_cast<char const*>(dynamic_cast<void const*>(pObject)),
                           &value, pType, sizeof(T), m_sName, 0))
                return m_sName.c_str();
        return name;
    }

    xISerializable* m_pMain;
    std::vector<xISerializable*> m_vpEmbedded;
    std::string m_sName;
};

bool SaveNamedText(xISerializable& object, char const* path)
{
    xCMemoryTextStream oText;
    xCNamingTextSaver oSaver(object);
    if (!oSaver.Open(oText) || !oSaver.ProcessObjectAndPointers(object, "Object"))
        return false;
    xCTString<char> const& sContent = oText.GetContent();
    return xCAtomicFileWriter::WriteWholeFile(xCTStr<char>(path), sContent.Sz(), sContent.GetLength());
}

int Convert(char const* className, char const* input, char const* output)
{
    bool const bInBinary = IsBinaryName(input);
    bool const bOutBinary = IsBinaryName(output);
    if ((!bInBinary && !IsTextName(input)) || (!bOutBinary && !IsTextName(output)))
    {
        std::fprintf(stderr, "xresource: files must end with .xt or .xb\n");
        return 2;
    }
    xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByName(className, true);
    xIMetaClass* const pSerializable = xCMetaClassLister::GrabInstance().FindMetaClass(xISerializable::c_u32MetaClassId);
    if (!pClass || !pSerializable || !pClass->IsKindOf(*pSerializable) || !pClass->CanCreateObjects())
    {
        std::fprintf(stderr, "xresource: %s is not a registered serializable class\n", className);
        return 1;
    }
    xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
    if (!pObject)
    {
        std::fprintf(stderr, "xresource: cannot create a %s\n", className);
        return 1;
    }
    int iResult = 0;
    std::vector<unsigned> const vHoldsBefore = CountDefaultHolds();
    if (!xISerializable::LoadContentFromFile(*pObject, xCTStr<char>(input), bInBinary))
    {
        std::fprintf(stderr, "xresource: cannot read %s as %s\n", input, className);
        iResult = 1;
    }
    else if (CountDefaultHolds() != vHoldsBefore)
    {
        std::fprintf(stderr,
                     "xresource: %s refers to a resource that is not found%s; it would be written empty: "
                     "nothing written\n",
                     input, g_oArchiveManager.GetArchivesList().GetCount() ? " under the resource root"
                                                                          : " (give the resource root with --root)");
        iResult = 1;
    }
    else if (bOutBinary ? !xISerializable::SaveContentToFile(*pObject, xCTStr<char>(output), true)
                        : !SaveNamedText(*pObject, output))
    {
        std::fprintf(stderr, "xresource: cannot write %s\n", output);
        iResult = 1;
    }
    pClass->DestroyObject(pObject);
    return iResult;
}
} // namespace

int main(int count, char** arguments)
{
    xCCommandLine oCommandLine(count - 1, arguments + 1);
    // The class registry: the reflection passes of the start-up registry, with
    // the icon API set just before the classes.
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true, c_uReflectionFinalNamesPriority,
                                xSGlobalFunctionPriority::eReflectionClasses + 1);
    if (count >= 3 && std::strcmp(arguments[1], "list") == 0)
        return List(oCommandLine, arguments[2]);
    if ((count == 5 || (count == 7 && std::strcmp(arguments[5], "--root") == 0)) &&
        std::strcmp(arguments[1], "convert") == 0)
    {
        // References resolve through the libraries, over the root's archives.
        if (count == 7 && !OpenRoot(oCommandLine, arguments[6]))
            return 1;
        g_oLibraryManager.Init(g_oArchiveManager);
        int const iResult = Convert(arguments[2], arguments[3], arguments[4]);
        g_oLibraryManager.FlushPendingResources(true);
        return iResult;
    }
    return Usage();
}
