/*
 * Turns a sheet description into resource-script text and feeds that text back through the XML
 * parser into ResourceScript::AddNode, so imported sprites follow the same route as hand-written
 * entries. Each public function writes the sheet's texture entry first, then walks the root's
 * children and writes entries that refer to that texture by name. ScriptText gathers the markup,
 * and its AddTo must be the last call on it. The small readers at the top turn missing attributes
 * into defaults.
 */
#include "core/resources/SpriteSheet.h"

#include "core/textio/Xml.h"

#include <cstdio>

namespace {

// Builds the text of one resource script, entry by entry.
class ScriptText {
public:
    ScriptText() : m_text(L"<Script>") {}

    void Begin() { m_text += L"<Resource"; }
    // The value is XML-encoded because the text is parsed again in AddTo; a raw quote or ampersand
    // in a sprite name would break the markup. Attribute names are written as given, so they must
    // be plain literals.
    void Add(wchar_t const* name, WString const& value) {
        m_text += L" ";
        m_text += name;
        m_text += L"=\"";
        m_text += EncodeXMLString(value.Str());
        m_text += L"\"";
    }
    void Add(wchar_t const* name, wchar_t const* value) { Add(name, WString(value)); }
    void AddInt(wchar_t const* name, int value) {
        WString text;
        text.Format(L"%d", value);
        Add(name, text);
    }
    void AddFloat(wchar_t const* name, float value) { Add(name, Fixed(value)); }
    void End() { m_text += L"/>"; }

    /// Six decimals, as printf's %f writes them (the layer's wide printf would not).
    static WString Fixed(float value) {
        // The longest finite float needs 48 characters with sign, point, six decimals and
        // terminator, so 64 is enough. For example, 0.5 becomes "0.500000".
        char digits[64];
        std::snprintf(digits, sizeof digits, "%f", static_cast<double>(value));
        return Widen(digits);
    }

    // Closes the root element, so nothing may be added afterwards and it may be called only once.
    // The parsed document lives only until the return, which suffices because AddNode borrows its
    // nodes just for the call.
    void AddTo(ResourceScript& script) {
        m_text += L"</Script>";
        const XMLParser parsed(m_text);
        script.AddNode(parsed.GetRootNode());
    }

private:
    static WString Widen(char const* text) {
        WString out;
        for (; *text; ++text)
            out += static_cast<wchar_t>(*text);
        return out;
    }

    WString m_text;
};

// A missing attribute gives an empty string, so callers need no null check.
WString Attribute(XMLNode const* node, wchar_t const* name) {
    wchar_t const* value = node->GetParamValue(name);
    return WString(value ? value : L"");
}

// The fallback stands in only for a missing attribute; one that is present goes through wtoi
// whatever its text.
int IntAttribute(XMLNode const* node, wchar_t const* name, int fallback) {
    wchar_t const* value = node->GetParamValue(name);
    return value ? QEL::wtoi(value) : fallback;
}

float FloatAttribute(XMLNode const* node, wchar_t const* name) {
    wchar_t const* value = node->GetParamValue(name);
    return value ? static_cast<float>(QEL::wtof(value)) : 0.0f;
}

// Lower-cased and cut before the first '.'.
WString ResourceName(WString text) {
    // The text is taken by value, so the caller's string keeps its case and extension.
    // "UI_Sheet.v2.png" becomes "ui_sheet".
    text.MakeLower();
    const int dot = text.IndexOf(0, L".");
    return dot < 0 ? text : text.SubString(0, dot);
}

// Commas and white space both separate numbers, so "1,2 3" gives three of them.
QEL::Array<float> Numbers(WString const& text) {
    QEL::Array<float> numbers;
    CStringTokenizer<wchar_t> tokens(text.Str(), L", \t\r\n");
    while (tokens.FindToken())
        numbers.Push(static_cast<float>(QEL::wtof(tokens.GetToken().Str())));
    return numbers;
}

// The box is in sheet pixels, while pX and pY are the pivot as fractions of the box's width and
// height.
struct Sprite {
    WString name;
    int x, y, w, h;
    float pX, pY;
};

Sprite ReadSprite(XMLNode const* node) {
    return Sprite{ResourceName(Attribute(node, L"n")), IntAttribute(node, L"x", -1), IntAttribute(node, L"y", -1),
                  IntAttribute(node, L"w", 0),         IntAttribute(node, L"h", 0),  FloatAttribute(node, L"pX"),
                  FloatAttribute(node, L"pY")};
}

// A sprite trimmed to a polygon: its outline, in pixels of its own box and of the sheet, and its triangles.
void AddModel(ScriptText& out, Sprite const& s, WString const& texture, XMLNode const* node, float sheetW,
              float sheetH) {
    // The child nodes are used without a null check, so IsPolygon must have accepted the node
    // first.
    const QEL::Array<float> vertices = Numbers(node->FindNode(L"vertices")->GetValue());
    const QEL::Array<float> uvs = Numbers(node->FindNode(L"verticesUV")->GetValue());
    WString pos;
    // Vertices are read as x, y pairs; an odd number left at the end is ignored.
    for (int i = 0; i + 1 < vertices.Count(); i += 2) {
        // Moves the outline so that the pivot becomes the origin. With w = 30 and pX = 0.5, x = 0
        // becomes -15 and x = 30 becomes 15. A zero is then written as the third coordinate of
        // each point.
        pos += ScriptText::Fixed(vertices[i] - static_cast<float>(s.w) * s.pX);
        pos += L" ";
        pos += ScriptText::Fixed(vertices[i + 1] - static_cast<float>(s.h) * s.pY);
        pos += L" 0 ";
    }
    WString uv;
    for (int i = 0; i < uvs.Count(); ++i) {
        // Even positions are x and odd ones y, so each is divided by its own sheet dimension to
        // give a fraction of the sheet. On a 1024 by 512 sheet, the pair 256, 128 becomes 0.25,
        // 0.25.
        uv += ScriptText::Fixed(uvs[i] / (i % 2 == 0 ? sheetW : sheetH));
        uv += L" ";
    }
    out.Begin();
    out.Add(L"type", L"model");
    out.Add(L"name", s.name);
    out.Add(L"texture", texture);
    out.AddFloat(L"ox", s.pX);
    out.AddFloat(L"oy", s.pY);
    out.Add(L"pos", pos);
    out.Add(L"uv", uv);
    out.Add(L"tri", node->FindNode(L"triangles")->GetValue());
    out.End();
}

// An untrimmed sprite is written as an animation of a single frame, with its box in the sheet
// given in pixels.
void AddAnimation(ScriptText& out, Sprite const& s, WString const& texture, float scale) {
    out.Begin();
    out.Add(L"type", L"animation");
    out.Add(L"name", s.name);
    out.Add(L"texture", texture);
    out.AddFloat(L"scale", scale);
    out.AddFloat(L"ox", s.pX);
    out.AddFloat(L"oy", s.pY);
    out.AddInt(L"x", s.x);
    out.AddInt(L"y", s.y);
    out.AddInt(L"w", s.w);
    out.AddInt(L"h", s.h);
    out.Add(L"frames", L"1");
    out.Add(L"framesX", L"1");
    out.End();
}

void AddTexture(ScriptText& out, WString const& name, WString const& path) {
    out.Begin();
    out.Add(L"type", L"texture");
    out.Add(L"name", name);
    out.Add(L"path", path);
    out.End();
}

// All three lists are required; a sprite that lacks one is imported as a plain rectangle by
// AddAnimation.
bool IsPolygon(XMLNode const* node) {
    return node->FindNode(L"vertices") && node->FindNode(L"verticesUV") && node->FindNode(L"triangles");
}

} // namespace

void ParseTexturePackerResources(XMLParser const& sheet, wchar_t const* prefix, float scale, ResourceScript& script) {
    XMLNode const* root = sheet.GetRootNode();
    if (!root)
        return;
    // The whole file name is lower-cased for the path, but the prefix keeps its case. Prefix
    // "Art\UI" with "UI_Sheet.png" gives the path "Art/UI/ui_sheet.png" and the texture name
    // "ui_sheet".
    WString image = Attribute(root, L"imagePath");
    image.MakeLower();
    WString path(prefix ? prefix : L"");
    for (int i = 0; i < path.Length(); ++i)
        if (path[i] == L'\\')
            path[i] = L'/';
    // An empty prefix gets no slash, so the path is then just the image name. The emptiness test
    // also guards the index of the last character.
    if (!path.IsEmpty() && path[path.Length() - 1] != L'/')
        path += L"/";
    path += image;
    const WString texture = ResourceName(image);
    const auto sheetW = static_cast<float>(IntAttribute(root, L"width", 0));
    const auto sheetH = static_cast<float>(IntAttribute(root, L"height", 0));

    ScriptText out;
    AddTexture(out, texture, path);
    // Every child of the root is taken as a sprite, whatever its element name.
    for (int i = 0; i < root->GetSubNodeCount(); ++i) {
        XMLNode const* node = root->GetSubNodeAt(i);
        const Sprite sprite = ReadSprite(node);
        if (IsPolygon(node))
            AddModel(out, sprite, texture, node, sheetW, sheetH);
        else
            AddAnimation(out, sprite, texture, scale);
    }
    out.AddTo(script);
}

void ParseTexturePackerResources(XMLParser const& sheet, float scale, ResourceScript& script) {
    ParseTexturePackerResources(sheet, L"", scale, script);
}

void ParseTexturePackerFonts(XMLParser const& sheet, float scale, ResourceScript& script) {
    XMLNode const* root = sheet.GetRootNode();
    if (!root)
        return;
    WString image = Attribute(root, L"imagePath");
    image.MakeLower();
    const WString texture = ResourceName(image);
    ScriptText out;
    AddTexture(out, texture, image);
    for (int i = 0; i < root->GetSubNodeCount(); ++i) {
        XMLNode const* node = root->GetSubNodeAt(i);
        // Unlike sprite names, the font name is neither lower-cased nor cut, so lookups must match
        // its case. For n = "Title" the entries are raw "fd_Title" with path "fonts/Title.psg",
        // and font "Title".
        const WString n = Attribute(node, L"n");
        const WString data = L"fd_" + n;
        out.Begin();
        out.Add(L"type", L"raw");
        out.Add(L"name", data);
        out.Add(L"path", L"fonts/" + n + L".psg");
        out.End();
        out.Begin();
        // The font names its raw description and its texture, and both entries stand before it in
        // the script.
        out.Add(L"type", L"font");
        out.Add(L"name", n);
        out.Add(L"data", data);
        out.Add(L"image", texture);
        out.AddFloat(L"scale", scale);
        out.AddInt(L"x", IntAttribute(node, L"x", -1));
        out.AddInt(L"y", IntAttribute(node, L"y", -1));
        out.AddInt(L"srcW", IntAttribute(node, L"w", 0));
        out.AddInt(L"srcH", IntAttribute(node, L"h", 0));
        out.End();
    }
    out.AddTo(script);
}
