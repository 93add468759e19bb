#pragma once
// The XML reader module: libxml2's tree reading, for the incoming
// e-documents (edocs/EFaturaGonderimi.h), loaded on first use.

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace darvo::modules {

struct XmlTable {
    static constexpr const char* ModuleName = "darvo_xml";
    static constexpr int Version = 1;
    int version = Version;

    // libxml2's functions, as the library has them.
    decltype(&::xmlReadFile) xmlReadFile;
    decltype(&::xmlFreeDoc) xmlFreeDoc;
    decltype(&::xmlDocGetRootElement) xmlDocGetRootElement;
    decltype(&::xmlNodeGetContent) xmlNodeGetContent;
    decltype(&::xmlGetProp) xmlGetProp;
    // Frees what xmlNodeGetContent and xmlGetProp return (the library's
    // xmlFree, which may be a variable or a macro).
    void (*xmlFreeMemory)(void* memory);
};

} // namespace darvo::modules
