// A resource root of the benchmarks in a temporary folder: the archive "Geo",
// scanned by the global archive manager, with the library manager on it.
// Resources the benchmarks add to it are flushed when it goes.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

class xCBenchArchiveRoot
{
public:
    explicit xCBenchArchiveRoot(char const* name)
        : m_oRoot(std::filesystem::temp_directory_path() / (std::string(name) + "." + std::to_string(getpid())))
    {
        xStartReflectionForTests();
        std::filesystem::create_directories(m_oRoot / "Geo");
        std::ofstream(m_oRoot / "Geo" / "readme.txt") << "x";
        std::string const sRoot = m_oRoot.string() + "/";
        g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
    }
    ~xCBenchArchiveRoot()
    {
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oMaterialLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        std::error_code oError;
        std::filesystem::remove_all(m_oRoot, oError);
    }
    xCBenchArchiveRoot(xCBenchArchiveRoot const&) = delete;
    xCBenchArchiveRoot& operator=(xCBenchArchiveRoot const&) = delete;

    // A geometry of the archive made of one box mesh, kept by the caller.
    static xCTResourcePtr<xCGeometry> NewBoxGeometry(char const* name, xCVec3 const& min, xCVec3 const& max,
                                                     xCResourceRef& ref)
    {
        ref = xCResourceRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(ref, xCRscRequest::Default);
        pGeometry->Unload();
        pGeometry->_AddMesh(xTestNewBoxMesh(min, max));
        return pGeometry;
    }

    std::filesystem::path m_oRoot;
};
