# Asset groups: asset_group(name sources...) reruns `assetgen <build> name` when they change.
asset_group(ui tools/assetgen/ui.cpp)
asset_group(stones tools/assetgen/stones.cpp tools/assetgen/artkit.cpp tools/assetgen/artkit.h)
asset_group(fonts tools/assetgen/fonts.cpp tools/assetgen/artkit.h text/glyphs.h)
asset_group(texts tools/assetgen/texts.cpp content/texts/*.txt)
asset_group(effects tools/assetgen/effects.cpp tools/assetgen/artkit.cpp tools/assetgen/artkit.h)
asset_group(sounds tools/assetgen/sounds.cpp tools/assetgen/synth.* tools/assetgen/score.*)
asset_group(music tools/assetgen/music.cpp tools/assetgen/synth.* tools/assetgen/score.*
            tools/assetgen/loudness.h)
asset_group(interface tools/assetgen/interface.cpp tools/assetgen/uikit.*)
asset_group(logo tools/assetgen/logo.cpp tools/assetgen/uikit.*)
asset_group(branding tools/assetgen/branding.cpp tools/assetgen/uikit.* content/branding/*)
asset_group(characters tools/assetgen/characters.cpp tools/assetgen/uikit.*
            tools/assetgen/artkit.cpp tools/assetgen/artkit.h)
asset_group(backgrounds tools/assetgen/backgrounds.cpp tools/assetgen/bg_*)
asset_group(levels tools/assetgen/levels.cpp board/board.h content/levels/*)
