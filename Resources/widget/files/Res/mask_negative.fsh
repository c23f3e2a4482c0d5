// The art where the mask is clear. Textures are premultiplied; the result is not.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_overlayTexture;

void main() {
    vec4 art = texture2D(u_overlayTexture, v_texCoord);
    float cover = 1.0 - texture2D(u_texture, v_texCoord).a;
    gl_FragColor = v_fragmentColor * vec4(art.rgb / max(art.a, 0.004), art.a * cover);
}
