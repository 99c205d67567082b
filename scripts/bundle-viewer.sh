#!/bin/bash
# Lays down the client viewer as a folder that runs on a machine without Qt:
# the program in `bin` with a qt.conf that keeps Qt to the folder's plugins,
# every library it and its plugins load in `lib` (the C library and its
# loader too, so the folder does not depend on the client's versions), the
# plugins, and the start script `viewer.sh`, which runs the program through
# the folder's own loader with the folder as its current folder. Only the
# start script lies at the top, beside the viewer folder's tables.
#
#   scripts/bundle-viewer.sh <viewer program> <folder>
set -euo pipefail

program=$1
out=$2
plugins_from=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)

rm -rf "$out"
mkdir -p "$out/bin" "$out/lib" "$out/plugins"
cp "$program" "$out/bin/viewer"
strip --strip-debug "$out/bin/viewer" 2>/dev/null || true

# The plugins a widget program with pictures and media needs.
for kind in platforms imageformats multimedia xcbglintegrations; do
    [ -d "$plugins_from/$kind" ] || continue
    mkdir -p "$out/plugins/$kind"
    for plugin in "$plugins_from/$kind"/*.so; do
        case "$kind/$(basename "$plugin")" in
            # Display kinds a desktop client never uses, and the second media back end.
            platforms/libqeglfs.so|platforms/libqlinuxfb.so|platforms/libqminimalegl.so|platforms/libqvkkhrdisplay.so|platforms/libqvnc.so|multimedia/libgstreamermediaplugin.so|imageformats/libqsvg.so) continue ;;
        esac
        cp "$plugin" "$out/plugins/$kind/"
    done
done

# Every library the program and the plugins resolve, once.
libraries() {
    ldd "$1" | awk '/=> \// { print $3 } /^\t\/.*ld-linux/ { print $1 }'
}
{
    libraries "$out/bin/viewer"
    find "$out/plugins" -name '*.so' | while read -r p; do libraries "$p"; done
} | sort -u | while read -r lib; do
    cp -L "$lib" "$out/lib/$(basename "$lib")"
done

loader=$(cd "$out/lib" && ls ld-linux*.so* | head -n1)
cat > "$out/bin/qt.conf" <<CONF
[Paths]
Prefix = ..
Plugins = plugins
CONF

cat > "$out/viewer.sh" <<SCRIPT
#!/bin/sh
# Starts the appraisal viewer with the libraries and plugins of this folder only.
here=\$(cd "\$(dirname "\$0")" && pwd)
export QT_PLUGIN_PATH="\$here/plugins"
export QT_QPA_PLATFORM_PLUGIN_PATH="\$here/plugins/platforms"
unset LD_LIBRARY_PATH LD_PRELOAD
# The viewer reads the tables of its current folder: this one.
cd "\$here"
exec "\$here/lib/$loader" --inhibit-cache --library-path "\$here/lib" "\$here/bin/viewer" "\$@"
SCRIPT
chmod +x "$out/viewer.sh" "$out/bin/viewer" "$out/lib/$loader"
