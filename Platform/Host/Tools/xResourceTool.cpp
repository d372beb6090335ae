// xresource: a host tool over game data. Lists the archives and entries of a
// resource root, and converts a file of a registered class between the text
// (.xt) and binary (.xb) forms.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xString.h"

#include <cstdio>
#include <cstring>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: xresource list ROOT [-usecache]\n"
                         "       xresource convert CLASS IN.xt|IN.xb OUT.xb|OUT.xt\n");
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

int List(xCCommandLine& commandLine, char const* root)
{
    // The folder scan unless the cache is asked for.
    if (!commandLine.Has(xCTStr<char>("-usecache")))
        commandLine.Add(xCTStr<char>("-usenocache"));
    xCTString<char> sRoot(root);
    if (!sRoot.EndsWith('/'))
        sRoot._AddChar('/');
    g_oArchiveManager.Init(sRoot);
    xCConfigFile oSettings;
    bool const bFound = g_oArchiveManager.ScanArchives(oSettings);
    if (!bFound)
    {
        std::fprintf(stderr, "xresource: no archive under %s\n", sRoot.Sz());
        return 1;
    }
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
    if (!xISerializable::LoadContentFromFile(*pObject, xCTStr<char>(input), bInBinary))
    {
        std::fprintf(stderr, "xresource: cannot read %s as %s\n", input, className);
        iResult = 1;
    }
    else if (!xISerializable::SaveContentToFile(*pObject, xCTStr<char>(output), bOutBinary))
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
    if (count == 5 && std::strcmp(arguments[1], "convert") == 0)
        return Convert(arguments[2], arguments[3], arguments[4]);
    return Usage();
}
