# The fonts the program asks for and the Debian font files they are packed from.
#
# One record per requested font: "<requested entry>|<packed entry>|<source file>|<package>".
# Where the requested font has no Debian package, the closest packaged open font is packed under
# its own name; fonts/font_table.json in the archive maps every requested entry to the entry that
# holds it. Every packed entry is the gzip form of its source file.

set(ORVANTA_FONT_TABLE
  # No Debian package ships Noto Sans Light; the regular weight of the same family is closest.
  "fonts/NotoSans-Light.ttf.gz|fonts/NotoSans-Regular.ttf.gz|/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf|fonts-noto-core"
  "fonts/NotoSans-Regular.ttf.gz|fonts/NotoSans-Regular.ttf.gz|/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf|fonts-noto-core"
  "fonts/NotoSans-Bold.ttf.gz|fonts/NotoSans-Bold.ttf.gz|/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf|fonts-noto-core"
  # Ubuntu Mono is not packaged: Noto Sans Mono, a humanist monospace of similar width.
  "fonts/UbuntuMono-Regular.ttf.gz|fonts/NotoSansMono-Regular.ttf.gz|/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf|fonts-noto-mono"
  # Debian ships Roboto Slab as OpenType.
  "fonts/RobotoSlab-Regular.ttf.gz|fonts/RobotoSlab-Regular.otf.gz|/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Regular.otf|fonts-roboto-slab"
  # The whole Noto Sans CJK regular collection (face 0 is the Japanese variant; all share glyphs).
  "fonts/NotoCJKCore.ttf.gz|fonts/NotoSansCJK-Regular.ttc.gz|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|fonts-noto-cjk"
  "fonts/NotoSansArabic-Regular.ttf.gz|fonts/NotoSansArabic-Regular.ttf.gz|/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf|fonts-noto-core"
  # Open Sans Hebrew is not packaged (fonts-open-sans has no Hebrew): Noto Sans Hebrew.
  "fonts/OpenSans-Hebrew.otf.gz|fonts/NotoSansHebrew-Regular.ttf.gz|/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf|fonts-noto-core"
  # Anton (heavy display sans) is not packaged: Noto Sans Display Bold.
  "fonts/Anton-Regular.ttf.gz|fonts/NotoSansDisplay-Bold.ttf.gz|/usr/share/fonts/truetype/noto/NotoSansDisplay-Bold.ttf|fonts-noto-core"
  # Fjalla One (display sans) is not packaged: Noto Sans Display Regular.
  "fonts/FjallaOne-Regular.ttf.gz|fonts/NotoSansDisplay-Regular.ttf.gz|/usr/share/fonts/truetype/noto/NotoSansDisplay-Regular.ttf|fonts-noto-core"
  # Patrick Hand (informal hand lettering) is not packaged: Quicksand Medium, rounded and informal.
  "fonts/PatrickHand-Regular.ttf.gz|fonts/Quicksand-Medium.ttf.gz|/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf|fonts-quicksand"
  "fonts/Quicksand-Regular.ttf.gz|fonts/Quicksand-Regular.ttf.gz|/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf|fonts-quicksand"
  # Nova Mono is not packaged: DejaVu Sans Mono.
  "fonts/NovaMono-Regular.ttf.gz|fonts/DejaVuSansMono.ttf.gz|/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf|fonts-dejavu-core"
)
